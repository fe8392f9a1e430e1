// What the desktop front end and the day runner ask of the game, on the real store.
#include <gtest/gtest.h>

#include <sstream>

#include "content/Game.h"
#include "sim/DayRunner.h"
#include "support/StoreFixture.h"
#include "support/TestScene.h"
#include "platform/ui/UISystem.h"

using content::Game;

TEST(HostInterfaceTest, EveryKeyBindingNamesOneHudButton) {
    StoreSim s;
    s.run("frames 1");
    auto& ui = s.sim.engine().system<eng::UISystem>();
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
    Game::openStore(e);
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN") << "opening an open store keeps it open";

    s.run("setpref float PREF_DAY_SALES 12.5");
    s.run("setpref float PREF_DAY_PURCHASES 4");
    s.run("setpref float PREF_MONEY_COUNT 108.5");
    s.run("setpref int ShopLevel 2");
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
    s.run("frames 1");
    EXPECT_EQ(s.text("dayCounterText"), "DAY 2");
}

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
