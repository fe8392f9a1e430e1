/*
 * Checks how numbers are kept in the preference store and how the names they are kept under are
 * built. Tests that touch the store create an Engine first, because the static Pref and
 * PlayerPrefs calls take none as an argument; a new Engine gives an empty store and log. Reads are
 * expected to correct bad stored values and log the correction, while changes read the stored
 * float, apply the amount and write the result back. The key tests need no engine, since they only
 * compare text.
 */
#include "core/Pref.h"

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

#include <limits>
#include <string>
#include <vector>
#include "platform/prefs/PlayerPrefs.h"

namespace {

// These texts are the stored keys themselves, odd spelling included. Changing one would leave
// values already saved under the old text unread. The last two lines tie the PrefKeys names to the
// same texts.
TEST(PrefTest, ConstantsAreTheirOwnNames) {
    EXPECT_EQ(Pref::PREF_MONEY_COUNT, "PREF_MONEY_COUNT");
    EXPECT_EQ(Pref::PREF_ORIGNAL_PRICE, "PREF_ORIGNAL_PRICE");
    EXPECT_EQ(Pref::PREF_MARKET_PRICE, "PREF_MARKET_PRICE");
    EXPECT_EQ(Pref::PREF_PICKED_PRICE, "PREF_PICKED_PRICE");
    EXPECT_EQ(Pref::PREF_DAY_SALES, "PREF_DAY_SALES");
    EXPECT_EQ(Pref::PREF_DAY_PURCHASES, "PREF_DAY_PURCHASES");
    EXPECT_EQ(PrefKeys::MoneyCount, Pref::PREF_MONEY_COUNT);
    EXPECT_EQ(PrefKeys::PickedPriceSuffix, Pref::PREF_PICKED_PRICE);
}

// Whether the key exists decides, not whether its value is zero. The first call finds no key and
// writes 100; after that the starting amount must not overwrite any balance.
TEST(PrefTest, InitializeOnlyFillsAnAbsentKey) {
    eng::Engine engine;
    Pref::InisializePrefFloat(Pref::PREF_MONEY_COUNT, 100);
    EXPECT_FLOAT_EQ(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), 100);

    // A balance spent down to exactly 0 (or overdrawn) is not raised back at the next start.
    for (float kept : {0.0f, -12.5f}) {
        eng::PlayerPrefs::SetFloat("PREF_MONEY_COUNT", kept);
        Pref::InisializePrefFloat(Pref::PREF_MONEY_COUNT, 100);
        EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), kept);
    }
}

// The second increase builds on the stored result of the first: 0 + 3.25 + 1.5 = 4.75. These
// amounts are exact in binary, so exact comparison works here.
TEST(PrefTest, AbsentKeyReadsZeroAndChangesStartFromIt) {
    eng::Engine engine;
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES), 0.0f);
    Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, 3.25f);
    Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, 1.5f);
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES), 4.75f);
    Pref::DecreaseFloatPref(Pref::PREF_DAY_PURCHASES, 2.0f);
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_PURCHASES), -2.0f);
    // Written as floats: an int read sees no int there.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Pref::PREF_DAY_SALES, -1), -1);
}

TEST(PrefTest, ArithmeticIsUnroundedFloat) {
    eng::Engine engine;
    // The expected value repeats the same ten float additions, since 0.1f is not exactly a tenth
    // and the sum ends slightly above 1. Rounding to cents inside Pref would give exactly 1 and
    // fail both checks.
    float expected = 0;
    for (int i = 0; i < 10; ++i) {
        Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, 0.1f);
        expected += 0.1f;
    }
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), expected);
    EXPECT_NE(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), 1.0f);
}

// Subtracting the very float that was read gives exactly 0, with no residue from the inexact
// 123.47f. The key stays in the store holding 0 and is not deleted.
TEST(PrefTest, DecreasingByTheCurrentValueResetsToZero) {
    eng::Engine engine;
    Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, 123.47f);
    Pref::DecreaseFloatPref(Pref::PREF_DAY_SALES, Pref::GetPrefsFloat(Pref::PREF_DAY_SALES));
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES), 0.0f);
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(Pref::PREF_DAY_SALES));
}

// Each reader limits the stored int to its own range, writes the limited value back and logs one
// error line. In-range values are returned without a log line. A range changed in Pref needs its
// text and its edge cases changed here too.
TEST(PrefTest, SavedLevelsAndCountsReadWithinTheirRangesAndAreRepaired) {
    struct Reader {
        const char* key;
        int (*read)();
        // The range as it is worded in the log line, not used for the comparison of values.
        const char* range;
    };
    const Reader level{"ShopLevel", Pref::GetShopLevel, "0..9999"};
    const Reader days{"DaysCount", Pref::GetDaysCount, "0..999999"};
    const Reader licence{"LicenceLevel", Pref::GetLicenceLevel, "0..8"};
    struct Case {
        // Refers to one of the three named readers above, which outlive the table; a temporary
        // reader here would be left dangling.
        const Reader& reader;
        int stored;
        int used;
    };
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int can't be
    // spelled as one negated int literal.
    constexpr int kMin = -2147483647 - 1, kMax = 2147483647;
    const Case cases[] = {
        {level, 0, 0},         {level, 9999, 9999},     {level, 10000, 9999}, {level, kMax, 9999},
        {level, -1, 0},        {level, kMin, 0},        {days, 41, 41},       {days, 999999, 999999},
        {days, 1000000, 999999}, {days, kMin, 0},       {licence, 3, 3},      {licence, 8, 8},
        {licence, 9, 8},       {licence, -1, 0},        {licence, kMax, 8},
    };
    for (const auto& c : cases) {
        const char* key = c.reader.key;
        // A new engine for each case, so that neither a repaired value nor a log line carries over
        // from the case before.
        eng::Engine engine;
        eng::PlayerPrefs::SetInt(key, c.stored);
        EXPECT_EQ(c.reader.read(), c.used) << key << " " << c.stored;
        // The second read meets the repaired value. With ShopLevel at 10000, the first read stores
        // 9999 and logs, and this one finds 9999 in range and stays silent.
        EXPECT_EQ(c.reader.read(), c.used) << key << " " << c.stored;
        EXPECT_EQ(eng::PlayerPrefs::GetInt(key), c.used) << "written back: " << key << " " << c.stored;
        const auto lines = engine.log().take();
        if (c.used == c.stored) {
            EXPECT_TRUE(lines.empty()) << key << " " << c.stored;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "one line for two reads: " << key << " " << c.stored;
        EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
        EXPECT_EQ(lines[0].text, "Saved \"" + std::string(key) + "\" " + std::to_string(c.stored) + " is outside " +
                                     c.reader.range + "; using " + std::to_string(c.used));
    }
    // Absent keys read 0 and stay absent.
    eng::Engine engine;
    // None of the three readers can return a negative number, so a sum of 0 means that each
    // returned 0.
    EXPECT_EQ(Pref::GetShopLevel() + Pref::GetDaysCount() + Pref::GetLicenceLevel(), 0);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("LicenceLevel"));
    EXPECT_TRUE(engine.log().all().empty());
}

// Two kinds of trouble are kept apart: a stored value that is not finite is read as 0 and logged,
// while a sum that runs past the float range is stopped at the limit without a log line.
TEST(PrefTest, NonFiniteFloatsReadZeroAndSumsStayFinite) {
    constexpr float kBig = 3.4028235e38f;
    eng::Engine engine;
    eng::PlayerPrefs::SetFloat(Pref::PREF_MONEY_COUNT, std::numeric_limits<float>::quiet_NaN());
    Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, 2.5f);
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), 2.5f) << "NaN counts as 0";
    Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, kBig);
    // The first addition already reached kBig, because 2.5 is far too small to change a float of
    // that size. This one doubles it, which would be infinite if left alone.
    Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, kBig);
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), kBig) << "a sum past the range stops at the largest float";
    Pref::DecreaseFloatPref(Pref::PREF_DAY_SALES, kBig);
    Pref::DecreaseFloatPref(Pref::PREF_DAY_SALES, kBig);
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES), -kBig);
    Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES), -kBig) << "a NaN amount changes nothing";
    // The store holds -kBig before this call, so ending at kBig takes a sum beyond the float
    // range, cut at the upper limit.
    Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, std::numeric_limits<float>::infinity());
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES), kBig) << "an infinite amount counts as the largest float";
    eng::PlayerPrefs::SetFloat(PrefKeys::CurrentExp, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Pref::GetCurrentExp(), 0.f);
    // An absent key with a default of its own reads the default, untouched.
    EXPECT_EQ(Pref::GetFiniteFloat("TeaPREF_PICKED_PRICE", 1.25f), 1.25f);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("TeaPREF_PICKED_PRICE"));
    std::vector<std::string> lines;
    for (const auto& l : engine.log().all()) lines.push_back(l.text);
    // The whole log of the test, in order. The NaN balance appears once because the first increase
    // replaced it with 2.5; the limited sums, the odd amounts and the absent key add nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Saved \"PREF_MONEY_COUNT\" nan is not a finite number; using 0",
                         "Saved \"CurrentExp\" -inf is not a finite number; using 0",
                     }));
}

struct KeyCase {
    std::string made;
    const char* expected;
};

// Saved values are found again only if these texts stay exact, and the families differ in shape:
// the picked price puts its suffix straight after the name, pending puts its prefix before it. Box
// persistence works in two steps, from "Cola" to "Colak" and then to "Colak_PosX", so its position
// keys take the prefix and not the product name. Zero and negative ids are written as they are.
TEST(PrefKeysTest, ComposedKeysAreExactConcatenations) {
    const KeyCase cases[] = {
        {PrefKeys::ShelfUnlockedKey(3), "ShelfUnlocked3"},
        {PrefKeys::ShelfUnlockedKey(0), "ShelfUnlocked0"},
        {PrefKeys::LicenceUnlockedKey(8), "LicenceUnlocked8"},
        {PrefKeys::LicenceUnlockedKey(-1), "LicenceUnlocked-1"},
        {PrefKeys::PendingKey("Orange Juice"), "Pending_Orange Juice"},
        {PrefKeys::PickedPriceKey("Milk"), "MilkPREF_PICKED_PRICE"},
        {PrefKeys::BoxIdKey(0), "Box_0_id"},
        {PrefKeys::BoxPosXKey(12), "Box_12_posX"},
        {PrefKeys::BoxPosYKey(7), "Box_7_posY"},
        {PrefKeys::BoxPosZKey(100), "Box_100_posZ"},
        {PrefKeys::BoxProductNameKey(3), "Box_3_productName"},
        {PrefKeys::BoxPersistencePrefix("Cola"), "Colak"},
        {PrefKeys::BoxPersistencePosXKey("Colak"), "Colak_PosX"},
        {PrefKeys::BoxPersistencePosYKey(""), "_PosY"},
        {PrefKeys::BoxPersistencePosZKey("Colak"), "Colak_PosZ"},
        {PrefKeys::ShelfProductKey(1000042), "1000042product"},
        {PrefKeys::ShelfCountKey(-5), "-5Count"},
        {PrefKeys::ShelfCountKey(0), "0Count"},
        {PrefKeys::IntText(-2147483647 - 1), "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(PrefKeysTest, FixedKeyTextsAsStored) {
    // Vectors compare in order, so a new fixed key must be added here at the same place as in
    // PrefKeys.
    const std::vector<std::string_view> expected = {
        "PREF_MONEY_COUNT", "PREF_DAY_SALES", "PREF_DAY_PURCHASES", "DaysCount", "ShopLevel",
        "CurrentExp", "PlayingFirst", "LicenceLevel", "BoxCount", "StartShowAds", "AdsPriority",
        "AdsFrequency", "DualBanner", "HideInit", "ShowCP", "ShowAppOpen", "CanShowBanner",
        "DailyrewardShown", "ConsentTaken",
    };
    EXPECT_EQ(PrefKeys::FixedKeys(), expected);
}

// Matching is case-sensitive, and a family text alone is not a key: it needs its name or number.
// Numbers must be spelled as the key builders write them, so "ShelfUnlocked5" passes and
// "ShelfUnlocked05" does not.
TEST(PrefKeysTest, RecognisesEveryKeyFamilyAndNothingElse) {
    const std::pair<std::string, bool> cases[] = {
        {"ShopLevel", true},
        {"shoplevel", false},
        {"PREF_MARKET_PRICE", true},
        {"TeaPREF_ORIGNAL_PRICE", true},
        {PrefKeys::PickedPriceKey("Tea"), true},
        {PrefKeys::ShelfUnlockedKey(5), true},
        {"ShelfUnlocked", false},
        {"ShelfUnlocked05", false},
        {PrefKeys::PendingKey("Tea"), true},
        {PrefKeys::BoxProductNameKey(4), true},
        {"Box_x_id", false},
        {"Box_", false},
        {"Teak_PosX", true},
        {PrefKeys::ShelfProductKey(17), true},
        {PrefKeys::ShelfCountKey(-3), true},
        {"Count", false},
        {"product", false},
        {"Tea", false},
        {"Milk Chocolate", false},
    };
    for (const auto& [text, isKey] : cases) EXPECT_EQ(PrefKeys::IsGameKey(text), isKey) << text;
}

}  // namespace
