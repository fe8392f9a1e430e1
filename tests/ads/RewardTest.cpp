// What each reward number grants, reached from the start-up scenes into the store: the HUD's and
// the market's operations (stand-ins here), the unlock texts, the balance and the cash sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ApplovinInitializer.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "support/AdsRig.h"
#include "support/RewardTargets.h"
#include "support/StoreFixture.h"

using adstest::HudOperations;
using adstest::MarketOperations;

namespace {

// The store reached as a player does: the start-up scenes, the start screen, play.
struct StoreFromStartUp : StoreSim {
    HudOperations* hud = nullptr;
    MarketOperations* market = nullptr;
    explicit StoreFromStartUp(bool withTargets) : StoreSim(options()) {
        run("setpref int StartShowAds 1");
        advance(0.5);
        EXPECT_EQ(run("scene"), "2 Menu");
        run("tap playButton");
        run("frames 2");
        EXPECT_EQ(run("scene"), "3 Store");
        if (withTargets) {
            auto& e = sim.engine();
            hud = &e.CreateGameObject("hudOperations").AddComponent<HudOperations>();
            market = &e.CreateGameObject("marketOperations").AddComponent<MarketOperations>();
        }
        // No rewarded ad is ready: asking for one only sets the reward number.
        run("ads none second rewarded");
        advance(1.5);
        run("adlog");
        run("log");
        run("sounds");
    }
    static sim::SimOptions options() {
        sim::SimOptions o;
        o.scene = "first";
        o.online = true;
        return o;
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> all;
        if (hud) all.insert(all.end(), hud->calls.begin(), hud->calls.end());
        if (market) all.insert(all.end(), market->calls.begin(), market->calls.end());
        return all;
    }
};

}  // namespace

TEST(RewardTest, EachNumberGrantsItsRewardAndNothingElse) {
    struct Case {
        int no;
        std::vector<std::string> calls;
        const char* notification;  // nullptr: none shows
        const char* balance;
        bool cashSound;
    };
    const Case cases[] = {
        {-1, {}, nullptr, "123.45", false},
        {0, {"SpeedUp"}, "SPEED ACTIVATED", "123.45", false},
        {1, {"RackPurchaseCallback 0"}, "UNLOCKED GROCERY RACK", "123.45", false},
        {2, {"RackPurchaseCallback 1"}, "UNLOCKED FRUIT RACK", "123.45", false},
        {3, {"RackPurchaseCallback 2"}, "UNLOCKED FRIDGE", "123.45", false},
        {4, {"RackPurchaseCallback 3"}, "UNLOCKED FREEZER", "123.45", false},
        {5, {"RackPurchaseCallback 4"}, nullptr, "123.45", false},
        {6, {"RackPurchaseCallback 5"}, nullptr, "123.45", false},
        {7, {"RackPurchaseCallback 6"}, nullptr, "123.45", false},
        {8, {"RackPurchaseCallback 7"}, nullptr, "123.45", false},
        {9, {"ShowMarketAddMoneyAnim 10", "UpdateCashText"}, nullptr, "133.45", true},
        {10, {}, nullptr, "123.45", false},
    };
    for (const Case& c : cases) {
        StoreFromStartUp s(true);
        s.run("setpref float PREF_MONEY_COUNT 123.45");
        const auto before = s.sim.engine().prefs().values();
        s.run("call ApplovinInitializer.ShowRewardedAd " + std::to_string(c.no));
        EXPECT_EQ(s.run("get ApplovinInitializer.rewardType"), std::to_string(c.no));
        s.run("call ApplovinInitializer.Reward");
        EXPECT_EQ(s.calls(), c.calls) << "reward " << c.no;
        EXPECT_EQ(s.shown("rewardedNotiObject"), c.notification != nullptr) << "reward " << c.no;
        if (c.notification) EXPECT_EQ(s.text("rewardedNotiText"), c.notification) << "reward " << c.no;
        EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), c.balance) << "reward " << c.no;
        // Only the balance may change in the store.
        auto after = s.sim.engine().prefs().values();
        after["PREF_MONEY_COUNT"] = before.at("PREF_MONEY_COUNT");
        EXPECT_EQ(after, before) << "reward " << c.no;
        EXPECT_EQ(s.shown("addMoneyAnimObject"), c.no == 9) << "reward " << c.no;
        if (c.no == 9) EXPECT_EQ(s.text("addMoneyText"), "10$");
        const std::string sounds = s.run("sounds");
        EXPECT_EQ(sounds.find("CashTrayOpen") != std::string::npos, c.cashSound) << "reward " << c.no << ": " << sounds;
        EXPECT_EQ(s.run("log").find("error"), std::string::npos) << "reward " << c.no;
    }
}

TEST(RewardTest, AMissingOperationIsNamedAndTheRestOfTheRewardStillComes) {
    StoreFromStartUp s(false);
    s.run("call ApplovinInitializer.ShowRewardedAd 1");
    s.run("call ApplovinInitializer.Reward");
    EXPECT_EQ(s.text("rewardedNotiText"), "UNLOCKED GROCERY RACK");
    EXPECT_NE(s.run("log").find("error: Reward 1: no live UIManager takes RackPurchaseCallback"), std::string::npos);
    s.run("call ApplovinInitializer.ShowRewardedAd 9");
    s.run("setpref float PREF_MONEY_COUNT 1");
    s.run("call ApplovinInitializer.Reward");
    // Without a market the money still comes, and nothing asks for the market.
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "11");
    EXPECT_EQ(s.run("log").find("MarketItemsScript"), std::string::npos);
}

TEST(RewardTest, AWatchedRewardedAdPaysOnceThroughTheNetwork) {
    StoreFromStartUp s(true);
    s.run("ads fill second rewarded");
    s.run("call ApplovinInitializer.LoadRewardedAd");
    s.advance(1.1);
    s.run("setpref float PREF_MONEY_COUNT 123.45");
    s.run("call ApplovinInitializer.ShowRewardedAd 9");
    s.advance(1.5);
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "133.45");
    s.run("ads reward withhold");
    s.advance(1);
    s.run("call ApplovinInitializer.ShowRewardedAd 9");
    s.advance(1.5);
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "133.45") << "a reward withheld pays nothing";
    EXPECT_EQ(s.market->calls.size(), 2u);
}

TEST(RewardTest, WithoutTheHudNoRackOrSpeedUpIsGranted) {
    for (int no : {0, 3, 8}) {
        adstest::AdsRig rig({false, true, false, true});
        rig.adsOn();
        rig.engine.LoadScene("Hold");
        rig.run(0.5);
        auto& hud = rig.engine.CreateGameObject("hudOperations").AddComponent<HudOperations>();
        rig.applovin->rewardType = no;
        rig.applovin->Reward();
        EXPECT_TRUE(hud.calls.empty()) << no;
        EXPECT_TRUE(rig.logged("Reward " + std::to_string(no) + ": no HUD")) << no;
    }
}

TEST(RewardTest, TheRewardedInterstitialEmptiesTheTrashOrSpeedsUpADelivery) {
    for (int no : {0, 1, 2}) {
        StoreFromStartUp s(true);
        s.advance(1);  // the rewarded interstitial loaded
        eng::Ref<eng::GameObject> thrown(s.sim.engine().CreateGameObject("thrownBox"));
        GameManager::instance->trashBoxes.push_back(thrown);
        s.run("call AdmobAdsContrtoller_Script.ShowRewardedInterstitialAd " + std::to_string(no));
        s.advance(1.2);
        EXPECT_EQ(s.hud->calls, no == 1 ? std::vector<std::string>{"SpeedUp"} : std::vector<std::string>{}) << no;
        // Emptying the trash says so itself.
        EXPECT_EQ(s.shown("rewardedNotiObject"), no != 2) << no;
        if (no != 2) EXPECT_EQ(s.text("rewardedNotiText"), no == 1 ? "SPEED ACTIVATED" : "CLEARED TRASH");
        EXPECT_EQ(bool(thrown), no != 0) << no << ": reward 0 empties the trash";
    }
}
