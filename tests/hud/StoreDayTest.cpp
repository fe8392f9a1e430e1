// A store day as the player sees it: the HUD on a fresh save, the clock and sky, the day end,
// the summary and the next day, a relaunch.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <map>

using eng::Color;

// The starting balance is checked both on the label and in the save, since later reads take it
// from the save. The day is stored as 0 and shown as DAY 1.
TEST(StoreDayTest, FreshSaveShowsTheStartingHud) {
    StoreSim s;
    s.run("frames 1");
    EXPECT_EQ(s.text("canvasTextMoney"), "100.00$");
    EXPECT_EQ(s.text("dayCounterText"), "DAY 1");
    EXPECT_EQ(s.text("shopLevelText"), "SHOP LEVEL 1");
    EXPECT_EQ(s.text("clock"), "07:00");
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED");
    EXPECT_EQ(UIManager::instance->storeStatusColor->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "100");
    EXPECT_EQ(s.run("call GameManager.GetSkyName"), "sunRise");
    EXPECT_TRUE(s.shown("storeStateBtn"));
    EXPECT_FALSE(s.shown("dayEndSummryPanel"));
    EXPECT_FALSE(s.shown("_interractButton"));
}

// The digits after the colon count real seconds, not minutes of the hour: they run from 00 to 10
// and then the hour moves on, so 07:10 is followed by 08:00.
TEST(StoreDayTest, ClockCountsTheSecondsOfEachHour) {
    StoreSim s;
    std::vector<std::string> seen;
    // The limit of 1300 frames, about 21 seconds at 60 a second, ends the loop if the clock stands
    // still. Only changed texts are recorded, so the list does not depend on how many frames each
    // one lasts.
    for (int f = 0; f < 1300 && (seen.empty() || seen.back() != "08:00"); ++f) {
        s.run("frames 1");
        const std::string t = s.text("clock");
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    const std::vector<std::string> expected = {"07:00", "07:01", "07:02", "07:03", "07:04", "07:05",
                                               "07:06", "07:07", "07:08", "07:09", "07:10", "08:00"};
    EXPECT_EQ(seen, expected);
}

// Runs a whole day frame by frame, so that the first frame at 22 can be told from the one before
// it. With no customers to wait for, the summary comes up in that same frame.
TEST(StoreDayTest, DayEndsOnTheFirstFrameAt22AndTheSummaryFollows) {
    StoreSim s;
    s.run("frames 1");
    GameManager::instance->customersObjectPooling.clear();  // a day no customer comes in
    s.run("call GameManager.ManuallOpenStore");
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN");
    EXPECT_EQ(UIManager::instance->storeStatusColor->color, (Color{0, 1, 0, 1}));
    // Sales and balance are raised by the same 12.5 so that the summary adds up: 112.50 now less
    // 100.00 at the start of the day gives a profit of 12.50, shown in green.
    s.run("setpref float PREF_DAY_SALES 12.5");
    s.run("setpref float PREF_MONEY_COUNT 112.5");
    std::map<std::string, std::string> skyAt;
    long frames = 0;
    // The cap is 200 seconds of frames, well above the 150 a day takes, so a stopped clock fails
    // the checks below instead of hanging the test.
    while (s.run("call GameManager.GetClockHours") != "22" && frames < 200 * 60) {
        const std::string hour = s.run("call GameManager.GetClockHours");
        // Each frame overwrites the entry, so the map holds the sky at the last frame of every
        // hour, after any change made during it.
        skyAt[hour] = s.run("call GameManager.GetSkyName");
        EXPECT_EQ(s.run("call GameManager.IsDayEnded"), "false") << "hour " << hour;
        s.run("frames 1");
        ++frames;
    }
    // Fifteen hours of about ten seconds each make the 150 seconds; the extra half second leaves
    // room for the frames lost at each change of hour.
    EXPECT_NEAR(double(frames) / 60.0, 150.5, 1.0) << "about 150 s from 07:00 to 22:00";
    EXPECT_EQ(s.run("call GameManager.IsDayEnded"), "true") << "the first frame at 22 ends the day";
    EXPECT_EQ(skyAt["7"], "sunRise");
    EXPECT_EQ(skyAt["8"], "sunRise");
    EXPECT_EQ(skyAt["9"], "day");
    EXPECT_EQ(skyAt["20"], "day");
    EXPECT_EQ(skyAt["21"], "sunSet");
    EXPECT_EQ(s.run("call GameManager.GetSkyName"), "night");
    // A store state of 1 means closed and 0 means open.
    EXPECT_EQ(s.run("call GameManager.GetStoreState"), "1");

    EXPECT_TRUE(s.shown("dayEndSummryPanel"));
    EXPECT_TRUE(s.shown("dayEndPanel")) << "the sky step shows the day-end prompt again on top";
    EXPECT_EQ(s.text("totalSalesTxt"), "12.50$");
    EXPECT_EQ(s.text("totalPurchasesTxt"), "0.00$");
    EXPECT_EQ(s.text("startDayBalanceTxt"), "100.00$");
    EXPECT_EQ(s.text("currentBalanceTxt"), "112.50$");
    EXPECT_EQ(s.text("totalProfitLossTxt"), "12.50$");
    EXPECT_EQ(UIManager::instance->totalProfitLossTxt->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(s.text("totalSatisfiedCustTxt"), "0");
    EXPECT_EQ(s.text("totalExpTxt"), "1");
    // At the first level an award is 2.5 times its multiplier, so multiplier 2 gives 5.
    EXPECT_EQ(s.run("pref float CurrentExp"), "5") << "the empty-store day end awards multiplier 2";
    // The saved total is already back to zero while the summary still shows 12.50$, so the labels
    // must be filled before the reset.
    EXPECT_EQ(s.run("pref float PREF_DAY_SALES"), "0");
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED");

    // The text is taken before the summary is confirmed, because confirming puts the hour back to
    // 7 while the digits after the colon must stay as they were.
    const std::string clockBefore = s.text("clock");
    EXPECT_EQ(s.run("tap OnSummaryClickOkay"), "");
    s.run("frames 1");
    EXPECT_EQ(s.text("dayCounterText"), "DAY 2");
    EXPECT_EQ(s.run("pref int DaysCount"), "1");
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED");
    EXPECT_FALSE(s.shown("dayEndSummryPanel"));
    EXPECT_EQ(s.run("call GameManager.GetClockHours"), "7");
    EXPECT_EQ(s.text("clock").substr(0, 3), "07:");
    EXPECT_EQ(s.text("clock").substr(3), clockBefore.substr(3)) << "the seconds field carries on";
}

// The day's starting balance of 100 was taken in the first frame, so lowering the saved money
// afterwards counts as a loss: 90.25 - 100 = -9.75.
TEST(StoreDayTest, LossShowsRedProfit) {
    StoreSim s;
    s.run("frames 1");
    s.run("setpref float PREF_MONEY_COUNT 90.25");
    s.run("call GameManager.CheckTodaySummary");
    EXPECT_EQ(s.text("totalProfitLossTxt"), "-9.75$");
    EXPECT_EQ(UIManager::instance->totalProfitLossTxt->color, (Color{1, 0, 0, 1}));
}

// checkIfCustomersStill must close an open store itself. The board and the stored state have to
// change together, or the next tap on the button would go the wrong way.
TEST(StoreDayTest, SummaryOpenedWhileOpenClosesTheStore) {
    StoreSim s;
    s.run("frames 1");
    s.run("call GameManager.JustOpenStore");
    EXPECT_EQ(s.run("call GameManager.GetStoreState"), "0");
    s.run("call GameManager.checkIfCustomersStill");
    EXPECT_EQ(s.run("call GameManager.GetStoreState"), "1");
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED");
    // The HUD button now opens again, decided by the same flag.
    s.run("tap storeStateBtn");
    EXPECT_EQ(s.run("call GameManager.GetStoreState"), "0");
}

TEST(StoreDayTest, StoreButtonTogglesAndPlaysTheDoorCue) {
    StoreSim s;
    s.run("frames 1");
    // Start-up plays a cue of its own. Reading the list here clears it, so the count of 2 below
    // belongs to the two taps.
    s.run("sounds");
    EXPECT_EQ(s.run("tap storeStateBtn"), "");
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN");
    EXPECT_EQ(s.run("tap storeStateBtn"), "");
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED");
    EXPECT_EQ(s.run("sounds"), "2\nShopOpenClose\nShopOpenClose");
}

// The restart keeps the saved values but runs the store start again. The balance, day and
// experience must come through it, while the day's sales are the one value here that is meant to
// be reset.
TEST(StoreDayTest, RelaunchKeepsEveryStoredValue) {
    StoreSim s;
    s.run("frames 1");
    s.run("setpref float PREF_MONEY_COUNT 42.5");
    s.run("setpref int DaysCount 4");
    s.run("setpref float PREF_DAY_SALES 3");
    s.run("call UIManager.SetExperienceAnim 1");
    s.run("restart");
    s.run("frames 1");
    EXPECT_EQ(s.text("canvasTextMoney"), "42.50$");
    EXPECT_EQ(s.text("dayCounterText"), "DAY 5");
    EXPECT_EQ(s.run("pref float CurrentExp"), "2.5");
    EXPECT_EQ(s.run("pref float PREF_DAY_SALES"), "0") << "the store start zeroes the day's totals";
}

// Only a save without a balance gets the starting 100. Zero and a debt are real balances, so a
// start-up that took either for a missing value would hand a broke player new money.
TEST(StoreDayTest, ZeroOrNegativeBalanceIsNeverRaisedBack) {
    for (const char* balance : {"0", "-5"}) {
        StoreSim s;
        s.run(std::string("setpref float PREF_MONEY_COUNT ") + balance);
        s.run("restart");
        s.run("frames 1");
        EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), balance);
    }
}

TEST(StoreDayTest, StartingBefore7EndsTheDayAtOnce) {
    StoreSim s;
    // The starting hour has to be set before the first frame, because the clock takes it at
    // start-up. Hours below 7 count as night, so the day is over from the first frame.
    GameManager::instance->startingTime = 6;
    s.run("frames 1");
    EXPECT_EQ(s.run("call GameManager.IsDayEnded"), "true");
}

// The hint appears by itself about three seconds in, as long as PlayingFirst is not set. With it
// set to 1, the same notification call hides the hint and shows the start-day prompt instead.
TEST(StoreDayTest, FirstPlayHintAndStartDayPrompt) {
    StoreSim s;
    s.advance(3.1);
    EXPECT_TRUE(s.shown("openShopAtFirstNotification"));
    EXPECT_FALSE(s.shown("startDayPanel"));
    s.run("setpref int PlayingFirst 1");
    s.run("call GameManager.ShowOpenStoreNotif");
    EXPECT_FALSE(s.shown("openShopAtFirstNotification"));
    EXPECT_TRUE(s.shown("startDayPanel"));
    s.run("tap startDayOpenBtn");
    EXPECT_FALSE(s.shown("startDayPanel")) << "opening hides the prompt";
}

TEST(StoreDayTest, MissingFirstPlayBoxIsSkipped) {
    StoreSim s;
    // The box is removed before the first frame, so both start-up and the notification have to
    // cope without it, and the hint must still appear.
    eng::Engine::current().Destroy(GameManager::instance->spawnedBox.get());
    s.run("frames 1");
    s.run("call GameManager.ShowOpenStoreNotif");
    EXPECT_TRUE(s.shown("openShopAtFirstNotification"));
}

// Racks are numbered from 0, so with eight of them 7 is the last. The numbers 8 and -1 are the
// nearest bad ones on either side; both are logged, yet the call returns normally and the script
// goes on.
TEST(StoreDayTest, UnlockShelfActivatesTheRackAndRefusesBadNumbers) {
    StoreSim s;
    s.run("frames 1");
    auto& racks = GameManager::instance->shelfs_new;
    ASSERT_EQ(racks.size(), 8u);
    for (auto& r : racks) EXPECT_FALSE(r->activeSelf());
    s.run("call GameManager.UnlockShelf 2");
    EXPECT_TRUE(racks[2]->activeSelf());
    s.run("log");
    EXPECT_EQ(s.run("call GameManager.UnlockShelf 8"), "");
    EXPECT_EQ(s.run("call GameManager.UnlockShelf -1"), "");
    EXPECT_NE(s.run("log").find("UnlockShelf"), std::string::npos);
}
