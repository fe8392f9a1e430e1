#include "core/Pref.h"

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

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
    float expected = 0;
    for (int i = 0; i < 10; ++i) {
        Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, 0.1f);
        expected += 0.1f;
    }
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), expected);
    EXPECT_NE(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), 1.0f);
}

TEST(PrefTest, DecreasingByTheCurrentValueResetsToZero) {
    eng::Engine engine;
    Pref::IncreaseFloatPref(Pref::PREF_DAY_SALES, 123.47f);
    Pref::DecreaseFloatPref(Pref::PREF_DAY_SALES, Pref::GetPrefsFloat(Pref::PREF_DAY_SALES));
    EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_DAY_SALES), 0.0f);
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(Pref::PREF_DAY_SALES));
}

struct KeyCase {
    std::string made;
    const char* expected;
};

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
    const std::vector<std::string_view> expected = {
        "PREF_MONEY_COUNT", "PREF_DAY_SALES", "PREF_DAY_PURCHASES", "DaysCount", "ShopLevel",
        "CurrentExp", "PlayingFirst", "LicenceLevel", "BoxCount", "StartShowAds", "AdsPriority",
        "AdsFrequency", "DualBanner", "HideInit", "ShowCP", "ShowAppOpen", "CanShowBanner",
        "DailyrewardShown", "ConsentTaken",
    };
    EXPECT_EQ(PrefKeys::FixedKeys(), expected);
}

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
