// What the desktop front end and the day runner ask of the game, on the real store.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "content/Game.h"
#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "platform/player/FirstPersonController.h"
#include "sim/DayRunner.h"
#include "support/StoreFixture.h"
#include "support/TestScene.h"
#include "platform/ui/UISystem.h"

using content::Game;

// A binding refers to its button by name. A count of 0 would mean a key that does nothing, and a
// count of 2 would leave open which button it presses.
TEST(HostInterfaceTest, EveryKeyBindingNamesOneHudButton) {
    StoreSim s;
    s.run("frames 1");
    auto& ui = s.sim.engine().system<eng::UISystem>();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(Game::keyBindings().empty());
    for (const content::KeyBinding& b : Game::keyBindings()) EXPECT_EQ(ui.CountNamed(b.button), 1) << b.key << " " << b.button;
}

TEST(HostInterfaceTest, TheLookFollowsTheController) {
    StoreSim s;
    s.run("frames 1");
    eng::Engine& e = s.sim.engine();
    EXPECT_TRUE(Game::lookActive(e));
    s.run("call UIManager.DisableController");
    EXPECT_FALSE(Game::lookActive(e));
    s.run("call UIManager.EnableController");
    EXPECT_TRUE(Game::lookActive(e));
}

TEST(HostInterfaceTest, OpenTheStoreEndTheDayAndConfirm) {
    StoreSim s;
    s.run("frames 1");
    eng::Engine& e = s.sim.engine();
    EXPECT_TRUE(Game::storeRunning(e));
    EXPECT_EQ(Game::clockHourSeconds(e), 10.f);
    Game::openStore(e);
    // The second call must leave the store open, so openStore has to look at the state first and
    // not simply press a button that toggles it.
    Game::openStore(e);
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN") << "opening an open store keeps it open";

    s.run("setpref float PREF_DAY_SALES 12.5");
    s.run("setpref float PREF_DAY_PURCHASES 4");
    s.run("setpref float PREF_MONEY_COUNT 108.5");
    s.run("setpref int ShopLevel 2");
    // The figures are read while the day is still running, because the summary resets the day's
    // sales. The shop level is stored counting from 0, so a stored 2 is reported as 3.
    const content::DayFigures f = Game::figures(e);
    EXPECT_EQ(f.sales, 12.5f);
    EXPECT_EQ(f.purchases, 4.f);
    EXPECT_EQ(f.balance, 108.5f);
    EXPECT_EQ(f.shopLevel, 3);
    EXPECT_EQ(f.customers, 0);

    EXPECT_FALSE(Game::dayOver(e));
    s.run("call GameManager.CheckTodaySummary");
    EXPECT_TRUE(Game::dayOver(e));
    EXPECT_EQ(Game::figures(e).sales, 0.f) << "the summary zeroes the day's sales";
    Game::confirmSummary(e);
    EXPECT_FALSE(Game::dayOver(e));
    // The day counter's text is checked after one more frame, which lets the HUD catch up with the
    // new day.
    s.run("frames 1");
    EXPECT_EQ(s.text("dayCounterText"), "DAY 2");
}

// The test scene has no store in it, so these questions must be answered without a game manager to
// ask. The day runner then gives back 1 and writes a single JSON line with the error, so whoever
// reads its output still gets a line for the day.
TEST(HostInterfaceTest, WithoutTheStoreTheDayRunnerReportsIt) {
    std::ostringstream out, err, days;
    sim::Simulator simulator({}, sim::registerTestScene, out, err);
    simulator.start();
    eng::Engine& e = simulator.engine();
    EXPECT_FALSE(Game::storeRunning(e));
    EXPECT_FALSE(Game::lookActive(e));
    EXPECT_FALSE(Game::dayOver(e));
    EXPECT_EQ(sim::runDays(simulator, 1, days), 1);
    EXPECT_EQ(days.str(), "{\"day\":1,\"error\":\"no store\"}\n");
}

// Two separate things hold the player still: a controller that is switched off and a panel that
// takes the game. The first row has just the former, so its modal value is false, while the price
// panel row has just the latter.
TEST(HostInterfaceTest, NoWalkingOrLookingWhileTheControllerIsOffOrAPanelTakesTheGame) {
    struct Case {
        const char* name;
        std::vector<std::string> bringUp, takeDown;  // script lines; "show NAME" / "hide NAME" switch a widget
        bool modal;
    };
    const Case cases[] = {
        {"controller disabled", {"call UIManager.DisableController"}, {"call UIManager.EnableController"}, false},
        {"summary", {"call GameManager.CheckTodaySummary"}, {"tap OnSummaryClickOkay"}, true},
        {"market", {"call UIManager.ShowShopPanel"}, {"tap HideShopPanel"}, true},
        // Shown on its own, without the controller switched off: the panel alone stops the player.
        {"price panel", {"show pricePanel"}, {"hide pricePanel"}, true},
        {"summary over the market", {"call UIManager.ShowShopPanel", "call GameManager.CheckTodaySummary"},
         {"tap OnSummaryClickOkay", "tap HideShopPanel"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSim s;
        s.run("frames 1");
        eng::Engine& e = s.sim.engine();
        auto apply = [&](const std::vector<std::string>& steps) {
            for (const std::string& step : steps) {
                if (step.starts_with("show ") || step.starts_with("hide ")) {
                    // "show " and "hide " are both five characters long, so the name starts at the
                    // same place, and the first letter tells which of the two it is.
                    e.system<eng::UISystem>().Find(step.substr(5))->SetActive(step[0] == 's');
                } else {
                    s.run(step);
                }
            }
        };
        apply(c.bringUp);
        EXPECT_EQ(Game::modalPanelShown(e), c.modal);
        EXPECT_FALSE(Game::lookActive(e));
        auto* fps = GameManager::instance->fps.get();
        // How far the feet went over the floor (settling onto it does not count).
        auto walked = [&, from = fps->transform().position()] {
            const eng::Vector3 d = fps->transform().position() - from;
            return std::hypot(d.x, d.z);
        };
        const float yaw = fps->yaw();
        // The same move and look are repeated after the panel is gone. The player then covers more
        // than 1 unit and turns 45 degrees, which proves that standing still here was due to the
        // panel and not to input that does nothing.
        s.run("move 0 1 1");
        s.run("look 45 0");
        EXPECT_LT(walked(), 1e-4f) << "the player walked away behind it";
        EXPECT_EQ(fps->yaw(), yaw) << "the view turned behind it";

        apply(c.takeDown);
        EXPECT_FALSE(Game::modalPanelShown(e));
        EXPECT_TRUE(Game::lookActive(e));
        s.run("move 0 1 1");
        s.run("look 45 0");
        EXPECT_GT(walked(), 1.f) << "walking again once it is gone";
        EXPECT_NEAR(fps->yaw() - yaw, 45.f, 0.01f);
    }
}

// Closing goes from the top down, one panel a call, and the return value tells whether something
// was closed. While the summary is up the answer is false and the market beneath it stays open
// too, so the key cannot reach past the summary. After its button is tapped, the market closes as
// usual.
TEST(HostInterfaceTest, EscClosesTheTopPanelAndNeverTheSummary) {
    StoreSim s;
    s.run("frames 1");
    eng::Engine& e = s.sim.engine();
    UIManager& ui = *UIManager::instance;
    EXPECT_FALSE(Game::closeTopPanel(e)) << "nothing to close";
    ui.pricePanel->SetActive(true);
    s.run("call UIManager.ShowShopPanel");
    EXPECT_TRUE(Game::closeTopPanel(e));
    EXPECT_FALSE(s.shown("shopPanel")) << "the market opened last lies over the price panel";
    EXPECT_TRUE(s.shown("pricePanel"));
    EXPECT_TRUE(Game::closeTopPanel(e));
    EXPECT_FALSE(s.shown("pricePanel"));

    // The day ends while the market is open: the summary lies over it and waits for its button.
    s.run("call UIManager.ShowShopPanel");
    s.run("call GameManager.CheckTodaySummary");
    EXPECT_FALSE(Game::closeTopPanel(e));
    EXPECT_TRUE(s.shown("dayEndSummryPanel"));
    EXPECT_TRUE(s.shown("shopPanel"));
    s.run("tap OnSummaryClickOkay");
    EXPECT_FALSE(Game::dayOver(e));
    EXPECT_TRUE(Game::closeTopPanel(e));
    EXPECT_FALSE(Game::modalPanelShown(e));
}
