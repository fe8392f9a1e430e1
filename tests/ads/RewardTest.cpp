// What each reward number grants, reached from the start-up scenes into the store: the HUD's
// speed-up and rack unlocks, the unlock texts, the balance, the market's money pop-up and the
// cash sound.
#include <gtest/gtest.h>

#include <set>

#include "ads/ApplovinInitializer.h"
#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "support/AdsRig.h"
#include "support/RewardTargets.h"
#include "support/StoreFixture.h"

namespace {

// The store reached as a player does: the start-up scenes, the start screen, play; one box of
// milk on its way, its delivery two minutes off.
struct StoreFromStartUp : StoreSim {
    // Each step relies on the one before: the ad switch is set before time runs, the play button
    // is tapped in the menu, and the order is placed once the store is loaded.
    explicit StoreFromStartUp(bool marketMade = true, bool rewardedReady = false) : StoreSim(options()) {
        run("setpref int StartShowAds 1");
        advance(0.5);
        EXPECT_EQ(run("scene"), "2 Menu");
        run("tap playButton");
        run("frames 2");
        EXPECT_EQ(run("scene"), "3 Store");
        // The market screen is made the first time it shows, as after a visit to the laptop.
        if (marketMade) {
            // Makes this simulator's engine the current one before the static instance is read.
            sim.engine().makeCurrent();
            UIManager::instance->shopPanel->SetActive(true);
            UIManager::instance->shopPanel->SetActive(false);
        }
        // The order leaves one waiting product and Pending_Milk at 1, the state that the tests
        // later find either delivered or untouched.
        run("call UIManager.BuyProduct 5 Milk");
        // Unless one is wanted, no rewarded ad is ready: asking for one only sets the reward number.
        if (!rewardedReady) run("ads none second rewarded");
        advance(1.5);
        // Reading these logs empties them, so a test that reads them later sees only what it
        // caused itself.
        run("adlog");
        run("log");
        run("sounds");
    }
    // Static because the constructor passes the result to its base class before this object
    // exists.
    static sim::SimOptions options() {
        sim::SimOptions o;
        o.scene = "first";
        o.online = true;
        return o;
    }
    // The rack index counts from 0, and at() throws if it is out of range.
    bool rackShown(int rack) {
        sim.engine().makeCurrent();
        return GameManager::instance->shelfs_new.at(std::size_t(rack))->activeInHierarchy();
    }
};

}  // namespace

// Rewards 1 to 8 unlock the rack numbered one lower, 0 delivers the waiting box and 9 pays 10; -1
// and 10 lie just outside and must grant nothing. Each row starts a new store, so no reward
// carries over into the next row.
TEST(RewardTest, EachNumberGrantsItsRewardAndNothingElse) {
    struct Case {
        int no;
        int rack;                  // the rack unlocked, or -1
        bool delivered;            // the queued box of milk arrives at once
        const char* notification;  // nullptr: none shows
        const char* balance;
        bool money;  // the money pop-ups and the cash sound
    };
    const Case cases[] = {
        {-1, -1, false, nullptr, "123.45", false},
        {0, -1, true, "SPEED ACTIVATED", "123.45", false},
        {1, 0, false, "UNLOCKED GROCERY RACK", "123.45", false},
        {2, 1, false, "UNLOCKED FRUIT RACK", "123.45", false},
        {3, 2, false, "UNLOCKED FRIDGE", "123.45", false},
        {4, 3, false, "UNLOCKED FREEZER", "123.45", false},
        {5, 4, false, nullptr, "123.45", false},
        {6, 5, false, nullptr, "123.45", false},
        {7, 6, false, nullptr, "123.45", false},
        {8, 7, false, nullptr, "123.45", false},
        {9, -1, false, nullptr, "133.45", true},
        {10, -1, false, nullptr, "123.45", false},
    };
    for (const Case& c : cases) {
        StoreFromStartUp s;
        s.run("setpref float PREF_MONEY_COUNT 123.45");
        // A rack already on show would make the later check pass without any reward. The test for
        // c.rack comes first because -1 turned into a size_t would make at() throw.
        EXPECT_FALSE(c.rack >= 0 && s.rackShown(c.rack)) << "reward " << c.no;
        // Taken after the balance is set, so that any difference found later comes from the
        // reward.
        const auto before = s.sim.engine().prefs().values();
        s.run("call ApplovinInitializer.ShowRewardedAd " + std::to_string(c.no));
        EXPECT_EQ(s.run("get ApplovinInitializer.rewardType"), std::to_string(c.no));
        s.run("call ApplovinInitializer.Reward");
        // Rack unlocks and the speed-up both leave 3.75 experience; the money reward leaves none.
        const bool awarded = c.rack >= 0 || c.delivered;
        EXPECT_EQ(s.run("pref float CurrentExp"), awarded ? "3.75" : "absent") << "reward " << c.no;
        if (c.rack >= 0) {
            EXPECT_TRUE(s.rackShown(c.rack)) << "reward " << c.no;
            EXPECT_EQ(s.run("pref int ShelfUnlocked" + std::to_string(c.rack)), "1") << "reward " << c.no;
        }
        EXPECT_EQ(s.run("pref int Pending_Milk"), c.delivered ? "0" : "1") << "reward " << c.no;
        EXPECT_EQ(s.run("pref int BoxCount"), c.delivered ? "1" : "absent") << "reward " << c.no << ": the box is there";
        // The answer starts with the number of entries: an empty list prints just 0, and one entry
        // prints 1, a space and the entry. The space also tells 1 from 10.
        EXPECT_EQ(s.run("get GameManager.waitingProducts").substr(0, 2), c.delivered ? "0" : "1 ") << "reward " << c.no;
        EXPECT_EQ(s.shown("rewardedNotiObject"), c.notification != nullptr) << "reward " << c.no;
        if (c.notification) {
            EXPECT_EQ(s.text("rewardedNotiText"), c.notification) << "reward " << c.no;
        }
        EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), c.balance) << "reward " << c.no;
        // Nothing else is written (a box that arrives saves the box list).
        auto after = s.sim.engine().prefs().values();
        auto kept = before;
        for (auto* prefs : {&after, &kept}) {
            // Drops the keys this reward may write from both copies; all the others must be equal.
            // For reward 2 only ShelfUnlocked1 is dropped, so a write to ShelfUnlocked2 would fail
            // the comparison. With rack -1 the key built here is ShelfUnlocked-1, which excuses no
            // real rack.
            std::erase_if(*prefs, [&](const auto& kv) {
                const std::string& key = kv.first;
                return key == "PREF_MONEY_COUNT" || key == "CurrentExp" || key == "Pending_Milk" ||
                       key == "ShelfUnlocked" + std::to_string(c.rack) || (c.delivered && key.rfind("Box", 0) == 0);
            });
        }
        EXPECT_EQ(after, kept) << "reward " << c.no;
        EXPECT_EQ(s.shown("addMoneyAnimObject"), c.money) << "reward " << c.no;
        // The market's own pop-up, on its screen, says the same.
        EXPECT_EQ(s.text("addMoneyTxt"), c.money ? "10$" : "0$") << "reward " << c.no;
        if (c.money) {
            EXPECT_EQ(s.text("addMoneyText"), "10$");
        }
        const std::string sounds = s.run("sounds");
        EXPECT_EQ(sounds.find("CashTrayOpen") != std::string::npos, c.money) << "reward " << c.no << ": " << sounds;
        if (!c.delivered) {
            EXPECT_EQ(s.run("log").find("error"), std::string::npos) << "reward " << c.no;
        }
    }
}

// The balance goes from 1 to 11 although the market screen has not been made, and no error may be
// logged.
TEST(RewardTest, TheMoneyComesWithoutTheMarketScreenAndNothingAsksForIt) {
    StoreFromStartUp s(false);
    s.run("call ApplovinInitializer.ShowRewardedAd 9");
    s.run("setpref float PREF_MONEY_COUNT 1");
    s.run("call ApplovinInitializer.Reward");
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "11");
    // Two labels with similar names: addMoneyText has already changed here, while addMoneyTxt sits
    // on the market screen and keeps its 0$.
    EXPECT_EQ(s.text("addMoneyText"), "10$");
    EXPECT_EQ(s.text("addMoneyTxt"), "0$") << "the market screen not made yet";
    EXPECT_EQ(s.run("log").find("error"), std::string::npos);
}

// Here the reward comes from watching the ad and not from a direct call to Reward: 123.45 + 10 =
// 133.45.
TEST(RewardTest, AWatchedRewardedAdPaysOnceThroughTheNetwork) {
    StoreFromStartUp s;
    // The constructor left the second network without rewarded ads, so the fill is restored and a
    // load requested by hand before the show.
    s.run("ads fill second rewarded");
    s.run("call ApplovinInitializer.LoadRewardedAd");
    s.advance(1.1);
    s.run("setpref float PREF_MONEY_COUNT 123.45");
    s.run("call ApplovinInitializer.ShowRewardedAd 9");
    s.advance(1.5);
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "133.45");
    EXPECT_EQ(s.text("addMoneyTxt"), "10$");
    s.run("ads reward withhold");
    s.advance(1);
    s.run("call ApplovinInitializer.ShowRewardedAd 9");
    s.advance(1.5);
    // A second payment would have made this 143.45.
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "133.45") << "a reward withheld pays nothing";
}

// The sample covers the speed-up, a rack with a notification and the last rack.
TEST(RewardTest, WithoutTheHudNoRackOrSpeedUpIsGranted) {
    for (int no : {0, 3, 8}) {
        adstest::AdsRig rig({false, true, false, true});
        rig.adsOn();
        rig.engine.LoadScene("Hold");
        rig.run(0.5);
        const adstest::RewardTargets market(rig.engine, false, true);
        // Reward reads the number from this field, so no ad has to be shown.
        rig.applovin->rewardType = no;
        rig.applovin->Reward();
        EXPECT_EQ(adstest::RewardTargets::experience(), "absent") << no;
        // GetInt gives 0 for a key that is not there. For reward 0 the key is ShelfUnlocked-1,
        // which matches no rack.
        EXPECT_EQ(rig.engine.prefs().GetInt("ShelfUnlocked" + std::to_string(no - 1)), 0) << no;
        EXPECT_TRUE(rig.logged("Reward " + std::to_string(no) + ": no HUD")) << no;
    }
}

// Reward 2 is the control: it neither delivers, nor empties the trash, nor shows a notification.
TEST(RewardTest, TheRewardedInterstitialEmptiesTheTrashOrSpeedsUpADelivery) {
    for (int no : {0, 1, 2}) {
        StoreFromStartUp s;
        s.advance(1);  // the rewarded interstitial loaded
        // The reference tests false once the box is destroyed, which the last check of the loop
        // uses.
        eng::Ref<eng::GameObject> thrown(s.sim.engine().CreateGameObject("thrownBox"));
        GameManager::instance->trashBoxes.push_back(thrown);
        s.run("call AdmobAdsContrtoller_Script.ShowRewardedInterstitialAd " + std::to_string(no));
        s.advance(1.2);
        EXPECT_EQ(s.run("pref int Pending_Milk"), no == 1 ? "0" : "1") << no << ": reward 1 delivers at once";
        // Emptying the trash says so itself.
        EXPECT_EQ(s.shown("rewardedNotiObject"), no != 2) << no;
        if (no != 2) {
            EXPECT_EQ(s.text("rewardedNotiText"), no == 1 ? "SPEED ACTIVATED" : "CLEARED TRASH");
        }
        EXPECT_EQ(bool(thrown), no != 0) << no << ": reward 0 empties the trash";
    }
}

// Runs the whole way from the HUD's call through the network's show to the saved value. The money
// row starts at 50 and must end at 60.
TEST(RewardTest, TheHudsAdButtonsAskTheNetworksAndTheirRewardsArrive) {
    struct Case {
        const char* call;
        const char* shown;  // the show the networks were asked for
        const char* pref;   // what the reward wrote
        const char* value;
    };
    const Case cases[] = {
        {"UIManager.BuyRackNo 1", "second ShowRewardedAd standin-second/rewarded", "int ShelfUnlocked1", "1"},
        {"UIManager.Rewarded 0", "second ShowRewardedAd standin-second/rewarded", "int Pending_Milk", "0"},
        {"UIManager.Rewarded 9", "second ShowRewardedAd standin-second/rewarded", "float PREF_MONEY_COUNT", "60"},
        {"UIManager.ShowRewardedInterAd 1", "first Show rewardedinter standin-first/rewardedinter", "int Pending_Milk", "0"},
    };
    for (const Case& c : cases) {
        // The second argument keeps the second network's rewarded ads available, which the first
        // three rows need.
        StoreFromStartUp s(true, true);
        s.run("setpref float PREF_MONEY_COUNT 50");
        s.run(std::string("call ") + c.call);
        s.advance(1.5);  // shown, closed after a second, rewarded
        EXPECT_NE(s.run("adlog").find(c.shown), std::string::npos) << c.call;
        EXPECT_EQ(s.run(std::string("pref ") + c.pref), c.value) << c.call;
    }
}

TEST(RewardTest, TheAdBreakCountsDownInGameTimeThenTheOverlayThenAnInterstitial) {
    StoreFromStartUp s;
    s.run("adlog");
    s.run("call UIManager.ShowAdBreak");
    s.advance(2.95);
    EXPECT_TRUE(s.shown("adBreak"));
    EXPECT_EQ(s.text("adBreakText"), "AD BREAK IN 1");
    EXPECT_FALSE(s.shown("adIsLoadingScreen"));
    s.advance(0.1);
    EXPECT_FALSE(s.shown("adBreak"));
    EXPECT_TRUE(s.shown("adIsLoadingScreen")) << "handed over to the loading overlay";
    // The overlay waits on real time: a still game does not hold the interstitial up.
    s.run("timescale 0");
    s.advance(1.4);
    EXPECT_TRUE(s.shown("adIsLoadingScreen"));
    // No ad call may have been made yet. Reading the log also empties it, so the interstitial
    // found below was asked for in the last 0.1 s.
    EXPECT_EQ(s.run("adlog"), "0");
    s.advance(0.1);
    EXPECT_FALSE(s.shown("adIsLoadingScreen"));
    EXPECT_NE(s.run("adlog").find("first Show interstitial standin-first/interstitial"), std::string::npos);
}
