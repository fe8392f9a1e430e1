// Experience and levels, the rack reminders, the card keypad and the timed notifications.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "hud/UIManager.h"
#include "platform/ui/Slider.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

// An award is 2.5 x (level + 1) x multiplier and a level takes 31.25 x (level + 1). From level 0
// with 30, a plain award makes 32.5, which leaves 1.25 at level 1. From 100 it makes 102.5, which
// leaves 71.25: more than the next level's 62.5, yet only one level is gained per award. The popup
// drops the fraction, so 3.75 reads +3EXP.
TEST(ExperienceTest, AwardsCarryOverAndLevelOnceAtMost) {
    struct Case {
        int level;
        float exp;
        float multiplier;
        const char* popup;
        const char* levelAfter;
        const char* expAfter;
    };
    const Case cases[] = {
        {0, 0, 1, "+2EXP", "0", "2.5"},      {0, 0, 0.5f, "+1EXP", "0", "1.25"},
        {0, 0, 1.5f, "+3EXP", "0", "3.75"},  {0, 30, 1, "+2EXP", "1", "1.25"},
        {0, 30, 2, "+5EXP", "1", "3.75"},    {0, 100, 1, "+2EXP", "1", "71.25"},
        {1, 60, 1, "+5EXP", "2", "2.5"},     {3, 0, 2, "+20EXP", "3", "20"},
    };
    for (const auto& c : cases) {
        StoreSim s;
        // Level and experience are saved before the first frame so that the start-up reads them as
        // an existing player's.
        s.run("setpref int ShopLevel " + std::to_string(c.level));
        s.run("setpref float CurrentExp " + eng::shortestFloat(c.exp));
        s.run("frames 1");
        s.run("call UIManager.SetExperienceAnim " + eng::shortestFloat(c.multiplier));
        EXPECT_EQ(s.text("expAnimText"), c.popup) << c.level << " " << c.exp << " x" << c.multiplier;
        EXPECT_TRUE(s.shown("expAnim"));
        EXPECT_EQ(s.run("pref int ShopLevel"), c.levelAfter) << c.level << " " << c.exp;
        EXPECT_EQ(s.run("pref float CurrentExp"), c.expAfter) << c.level << " " << c.exp;
        s.advance(1.05);
        EXPECT_FALSE(s.shown("expAnim"));
    }
}

// Twelve awards of 2.5 make 30, just short of 31.25. The thirteenth makes 32.5, so 1.25 carries
// over, and the slider's maximum must grow to 62.5 along with the new level.
TEST(ExperienceTest, ThirteenCardSalesMakeLevelTwo) {
    StoreSim s;
    s.run("frames 1");
    auto* bar = UIManager::instance->shopExperienceSlider.get();
    EXPECT_EQ(bar->maxValue(), 31.25f);
    EXPECT_EQ(bar->value(), 0.f);
    for (int i = 0; i < 12; ++i) s.run("call UIManager.SetExperienceAnim 1");
    EXPECT_EQ(bar->value(), 30.f);
    EXPECT_EQ(s.text("shopLevelText"), "SHOP LEVEL 1");
    s.run("call UIManager.SetExperienceAnim 1");
    EXPECT_EQ(s.text("shopLevelText"), "SHOP LEVEL 2");
    EXPECT_EQ(s.run("pref float CurrentExp"), "1.25");
    EXPECT_EQ(bar->maxValue(), 62.5f);
    EXPECT_EQ(bar->value(), 1.25f);
}

// Reminders go round racks 1 to 3, fruit, fridge and freezer, and pass over the unlocked ones.
// With 2 unlocked they alternate between fruit and freezer, with one rack left they repeat it, and
// with none left nothing is shown.
TEST(RackReminderTest, CyclesThroughLockedRacks) {
    struct Case {
        std::vector<int> unlocked;
        std::vector<std::string> shown;  // first word after "UNLOCKED " per call, "" for nothing
    };
    const Case cases[] = {
        {{}, {"FRUIT", "FRIDGE", "FREEZER", "FRUIT"}},
        {{2}, {"FRUIT", "FREEZER", "FRUIT", "FREEZER"}},
        {{1, 3}, {"FRIDGE", "FRIDGE", "FRIDGE"}},
        {{1, 2, 3}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        StoreSim s;
        for (int r : c.unlocked) s.run("setpref int ShelfUnlocked" + std::to_string(r) + " 1");
        s.run("frames 1");
        // The store has to be open, since a closed one shows no reminder at all.
        s.run("call GameManager.JustOpenStore");
        std::vector<std::string> got;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            s.run("call GameManager.SetRemainderNo");
            // The text is read only while the reminder is visible; a hidden one is recorded as an
            // empty string.
            if (!s.shown("purchaseRemainderNotiObject")) {
                got.push_back("");
                continue;
            }
            const std::string t = s.text("remainderNotiText");
            // The offset of 9 is the length of "UNLOCKED " with its space. From "NOT UNLOCKED
            // FRUIT RACK YET" the cut up to the next space gives FRUIT.
            const auto at = t.find("UNLOCKED ") + 9;
            got.push_back(t.substr(at, t.find(' ', at) - at));
        }
        EXPECT_EQ(got, c.shown) << c.unlocked.size();
    }
}

TEST(RackReminderTest, ClosedStoreShowsNothingAndTheReminderHidesAfter10s) {
    StoreSim s;
    s.advance(3.1);  // past the opening hint, which clears every notification
    s.run("call GameManager.SetRemainderNo");
    EXPECT_FALSE(s.shown("purchaseRemainderNotiObject"));
    s.run("call GameManager.JustOpenStore");
    s.run("call GameManager.SetRemainderNo");
    EXPECT_EQ(s.text("remainderNotiText"), "YOU HAVE NOT UNLOCKED FRUIT RACK YET, UNLOCK IT TO STORE VEG PRODUCTS.");
    // The two steps stand on either side of the ten-second limit: visible at 9.9 seconds, gone at
    // 10.1.
    s.advance(9.9);
    EXPECT_TRUE(s.shown("purchaseRemainderNotiObject"));
    s.advance(0.2);
    EXPECT_FALSE(s.shown("purchaseRemainderNotiObject"));
}

// Only digits with at most one point are a number, and at least one digit is needed, so ".5" and
// "5." count while "." does not. Signs, spaces, commas and exponents make the whole text 0 and are
// not cut off. A number too large for a float also gives 0, not infinity.
TEST(KeypadTest, ParsesThePlainDecimalTextOnly) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"0.125", 0.125f}, {"0.375", 0.375f}, {"12", 12},  {"12.5.0", 0}, {"", 0},
        {".5", 0.5f},      {"5.", 5},         {".", 0},    {"1e5", 0},    {"-3", 0},
        {"+3", 0},         {" 3", 0},         {"12,5", 0}, {"1.135", 1.135f},
        {"999999999999999999999999999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(UIManager::ParseKeypadText(c.text), c.value) << '"' << c.text << '"';
}

// The typed text is kept as it is and only its value is rounded. Exact halves go to the even cent,
// so 0.125 gives 0.12 and 0.375 gives 0.38. As a float 1.135 lies just below the half, at about
// 1.13499999, and so gives 1.13.
TEST(KeypadTest, TheTypedTotalReadsBackRoundedToCents) {
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {{"0.125", "0.12"}, {"0.375", "0.38"}, {"1.135", "1.13"}, {"12.5.0", "0"}, {"", "0"}};
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.ShowCardPanel");
    for (const auto& c : cases) {
        // AddNumber appends to what is already typed, so without this reset each case would carry
        // the text of the one before.
        s.run("call UIManager.ResetCardTotal");
        if (*c.text) s.run(std::string("call UIManager.AddNumber \"") + c.text + "\"");
        EXPECT_EQ(s.run("call UIManager.GetCardTotal"), c.text);
        EXPECT_EQ(s.run("call UIManager.GetCardTotalFloat"), c.value) << c.text;
    }
}

// The second point is accepted by the keypad, so the text grows to "1.5." before the delete brings
// it back to "1.5". A text with two points is only turned down when its value is read.
TEST(KeypadTest, KeysAppendDeleteAndResetWithATapCueEach) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.ShowCardPanel");
    s.run("sounds");
    for (const char* key : {"AddNumber1", "AddNumber.", "AddNumber5", "AddNumber.", "DeleteLastDigit"})
        EXPECT_EQ(s.run(std::string("tap ") + key), "") << key;
    EXPECT_EQ(s.text("textCardTotal"), "1.5");
    s.run("tap ResetCardTotal");
    s.run("tap DeleteLastDigit");  // empty: changes nothing, still clicks
    EXPECT_EQ(s.text("textCardTotal"), "");
    const std::string sounds = s.run("sounds");
    EXPECT_EQ(sounds.substr(0, sounds.find('\n')), "7");
    // Five keys, the reset and the delete on empty text make seven cues. The line breaks match
    // that count because the number stands on the first line and each name follows on a line of
    // its own.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), '\n'), 7);
}

// Each call schedules its own hide after 3 seconds and does not cancel an earlier one. The second
// text, shown at 2 seconds, is therefore gone at 3.05, after only about one second on screen.
TEST(NotificationTest, EarlierHideMayHideALaterPopUp) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.ShowWhatUnlockedNotification \"UNLOCKED FRIDGE\"");
    s.advance(2);
    s.run("call UIManager.ShowWhatUnlockedNotification \"SPEED ACTIVATED\"");
    EXPECT_EQ(s.text("rewardedNotiText"), "SPEED ACTIVATED");
    s.advance(1.05);
    EXPECT_FALSE(s.shown("rewardedNotiObject")) << "the first call's hide comes 3 s after it";
}

// The open and close buttons of the box replace each other, and HideButtonThrow takes away both
// along with the throw button. The shop opens on its items page, which the furniture page
// replaces. The leave button is hidden while the change panel is up and must come back with its
// closing.
TEST(NotificationTest, ButtonsAndPanelsFollowTheirOperations) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.ShowButtonThrow");
    s.run("call UIManager.ShowBoxOpenButton");
    EXPECT_TRUE(s.shown("_throwButton"));
    EXPECT_TRUE(s.shown("_openBoxButton"));
    EXPECT_FALSE(s.shown("_closeBoxButton"));
    s.run("call UIManager.ShowBoxCloseButton");
    EXPECT_FALSE(s.shown("_openBoxButton"));
    EXPECT_TRUE(s.shown("_closeBoxButton"));
    s.run("call UIManager.HideButtonThrow");
    for (const char* w : {"_throwButton", "_openBoxButton", "_closeBoxButton"}) EXPECT_FALSE(s.shown(w)) << w;
    s.run("tap shopBtn");
    EXPECT_TRUE(s.shown("shopPanel"));
    EXPECT_TRUE(s.shown("itemsPanel"));
    s.run("tap OpenFurniturePanel");
    EXPECT_TRUE(s.shown("furniturePanel"));
    EXPECT_FALSE(s.shown("itemsPanel"));
    s.run("tap HideShopPanel");
    EXPECT_FALSE(s.shown("shopPanel"));
    s.run("call UIManager.ShowChnagePanel");
    EXPECT_TRUE(s.shown("_cashierChange"));
    EXPECT_FALSE(s.shown("_leaveButton"));
    s.run("call UIManager.HideChnagePanel");
    EXPECT_TRUE(s.shown("_leaveButton"));
}
