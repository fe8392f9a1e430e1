/*
 * Exercises the product catalogue: looking a product up by name, and keeping the price the player
 * picked. A product's name is the name of its template, not its title, and one template may stand
 * behind several entries. A picked price is read from the preference store first and from the
 * catalogue entry when nothing is stored; saving rounds it and writes both places. The rounding
 * itself is tested apart, without the fixture.
 */
#include "core/ProductLIst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Pref.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Makes distinct non-null addresses, 0x1010 for 1 and 0x1040 for 4, to be compared as pointers.
// There is no sprite behind them, so they must not be dereferenced.
eng::Sprite* FakeSprite(int n) { return reinterpret_cast<eng::Sprite*>(std::uintptr_t(0x1000 + 16 * n)); }

class ProductLIstTest : public ::testing::Test {
protected:
    // Entries 0 and 3 share the Milk template, so one name matches both. ORPHAN has no template
    // and can't be found by any name, and the lower-case "milk" template is registered but not
    // listed. Tests refer to entries by index, so new ones belong at the end.
    ProductLIstTest() {
        milk = &engine.RegisterTemplate("Milk", [](eng::GameObject&) {});
        lowerMilk = &engine.RegisterTemplate("milk", [](eng::GameObject&) {});
        tea = &engine.RegisterTemplate("Tea", [](eng::GameObject&) {});
        list.products.push_back({"MILK 1L", milk, FakeSprite(1), 0.9f, 1.6f, 1.49f});
        list.products.push_back({"TEA", tea, FakeSprite(2), 1.2f, 2.0f, 2.25f});
        list.products.push_back({"ORPHAN", nullptr, FakeSprite(3), 7, 8, 9});
        list.products.push_back({"MILK 2L", milk, FakeSprite(4), 1.7f, 2.9f, 2.79f});
    }

    // Declared first so that it is built before the templates are registered and destroyed after
    // the list that points at them.
    eng::Engine engine;
    const eng::Prefab* milk;
    const eng::Prefab* lowerMilk;
    const eng::Prefab* tea;
    ProductLIst list;
};

// Each getter must settle on the same entry, so a name never mixes one entry's title with
// another's price. For "Milk" that is entry 3, the later of the two.
TEST_F(ProductLIstTest, LastMatchingEntryAnswers) {
    EXPECT_EQ(list.GetProductShortName("Milk"), "MILK 2L");
    EXPECT_EQ(list.GetProductSprite("Milk"), FakeSprite(4));
    EXPECT_EQ(list.GetProductTemplate("Milk"), milk);
    EXPECT_EQ(list.GetProductOriginalPrice("Milk"), 1.7f);
    EXPECT_EQ(list.GetProductMarketPrice("Milk"), 2.9f);
    EXPECT_EQ(list.GetProductPickedPrice("Milk"), 2.79f);
    EXPECT_EQ(list.GetProductShortName("Tea"), "TEA");
    EXPECT_EQ(list.GetProductPickedPrice("Tea"), 2.25f);
}

TEST_F(ProductLIstTest, UnknownNamesReadAsNothing) {
    // Another case, a template the catalogue does not list, a title, and the empty name.
    for (const std::string name : {"MILK", "milk", "Coffee", "ORPHAN", "", "Milk "}) {
        EXPECT_EQ(list.GetProductShortName(name), "") << name;
        EXPECT_EQ(list.GetProductSprite(name), nullptr) << name;
        EXPECT_EQ(list.GetProductTemplate(name), nullptr) << name;
        EXPECT_EQ(list.GetProductOriginalPrice(name), 0.0f) << name;
        EXPECT_EQ(list.GetProductMarketPrice(name), 0.0f) << name;
        EXPECT_EQ(list.GetProductPickedPrice(name), 0.0f) << name;
    }
}

// The name is checked against the catalogue before the store is consulted, so a price saved for an
// unlisted product stays unused.
TEST_F(ProductLIstTest, UnknownNameDoesNotReadTheStore) {
    eng::PlayerPrefs::SetFloat("CoffeePREF_PICKED_PRICE", 4.5f);
    EXPECT_EQ(list.GetProductPickedPrice("Coffee"), 0.0f);
}

TEST_F(ProductLIstTest, StoredPickedPriceWinsOverTheCatalogueDefault) {
    eng::PlayerPrefs::SetFloat("TeaPREF_PICKED_PRICE", 3.1f);
    EXPECT_EQ(list.GetProductPickedPrice("Tea"), 3.1f);
    // A later run with a changed catalogue default still sells at the stored price.
    list.products[1].productPickedPrice = 9.99f;
    EXPECT_EQ(list.GetProductPickedPrice("Tea"), 3.1f);
}

// The rounded value goes to one stored key and to both Milk entries, so the catalogue and the
// store agree afterwards. 2.675f is really a little below 2.675, hence 2.67.
TEST_F(ProductLIstTest, SavingRoundsAndUpdatesEveryMatchingEntry) {
    list.SaveProProductPickedPrice("Milk", 2.675f);
    EXPECT_EQ(list.products[0].productPickedPrice, 2.67f);
    EXPECT_EQ(list.products[3].productPickedPrice, 2.67f);
    EXPECT_EQ(list.products[1].productPickedPrice, 2.25f);
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("MilkPREF_PICKED_PRICE", -1), 2.67f);
    EXPECT_EQ(list.GetProductPickedPrice("Milk"), 2.67f);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("milkPREF_PICKED_PRICE"));
}

// The number of stored values must not change. "ORPHAN" matches a title but no template name, so
// entry 2 keeps its 9.
TEST_F(ProductLIstTest, SavingAnUnknownNameStoresNothing) {
    const auto before = engine.prefs().values().size();
    for (const std::string name : {"Coffee", "milk", "ORPHAN"}) list.SaveProProductPickedPrice(name, 5);
    EXPECT_EQ(engine.prefs().values().size(), before);
    EXPECT_EQ(list.products[2].productPickedPrice, 9.0f);
}

TEST_F(ProductLIstTest, NamesDifferingInCaseAreSeparateProducts) {
    list.products.push_back({"milk lower", lowerMilk, nullptr, 0.5f, 1, 0.75f});
    list.SaveProProductPickedPrice("milk", 1.0f);
    EXPECT_EQ(list.GetProductPickedPrice("milk"), 1.0f);
    EXPECT_EQ(list.GetProductPickedPrice("Milk"), 2.79f);
    EXPECT_EQ(list.GetProductShortName("milk"), "milk lower");
}

// This pair skips the catalogue: any name works, the key is name and type joined, and the value is
// stored unrounded, as 1.234 shows.
TEST_F(ProductLIstTest, GenericFloatValuesUseNamePlusType) {
    EXPECT_EQ(list.LoadProductFloatValue("Anything", Pref::PREF_MARKET_PRICE, 6.5f), 6.5f);
    list.SaveProductFloatValue("Anything", Pref::PREF_MARKET_PRICE, 1.234f);
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("AnythingPREF_MARKET_PRICE"), 1.234f);
    EXPECT_EQ(list.LoadProductFloatValue("Anything", Pref::PREF_MARKET_PRICE, 6.5f), 1.234f);
}

// Calls by name pass arguments as text and return results as text, so numbers are compared in
// their printed form. Calls with no result of interest are checked by their ok flag.
TEST_F(ProductLIstTest, LookupsCanBeCalledByName) {
    EXPECT_STREQ(list.className(), "ProductLIst");
    const auto& table = list.methods();
    auto call = [&](const char* name, std::vector<std::string> args) {
        const auto* m = table.find(name);
        EXPECT_NE(m, nullptr) << name;
        // EXPECT_NE does not stop the lambda, and the ASSERT form can't be used in a function that
        // returns a value, so a missing method is turned into a failed result here.
        return m ? m->invoke(list, args) : eng::CallResult{false, {}, "missing"};
    };
    EXPECT_EQ(call("GetProductShortName", {"Tea"}).value, "TEA");
    EXPECT_EQ(call("GetProductMarketPrice", {"Milk"}).value, "2.9");
    EXPECT_TRUE(call("SaveProProductPickedPrice", {"Tea", "0.125"}).ok);
    EXPECT_EQ(call("GetProductPickedPrice", {"Tea"}).value, "0.12");
    EXPECT_EQ(call("RoundToTwoDecimalPlaces", {"0.375"}).value, "0.38");
    EXPECT_TRUE(call("SaveProductFloatValue", {"Tea", "X", "3"}).ok);
    EXPECT_EQ(call("LoadProductFloatValue", {"Tea", "X", "0"}).value, "3");
    EXPECT_NE(table.find("GetProductOriginalPrice"), nullptr);
}

struct RoundCase {
    float in;
    float out;
};

// The scaled value needs more precision than a float. 2.675f times 100 is about 267.499995, which
// as a float would become 267.5 and then go to even as 268, giving 2.68 where 2.67 is expected.
// True ties such as 12.5 and 37.5 go to 12 and 38.
TEST(RoundToTwoDecimalPlacesTest, CentsWithTiesToEvenOnTheExactFloat) {
    const RoundCase cases[] = {
        {0.125f, 0.12f},   // exact tie, down to even
        {0.375f, 0.38f},   // exact tie, up to even
        {0.625f, 0.62f},
        {0.875f, 0.88f},
        {-0.125f, -0.12f},
        {-0.375f, -0.38f},
        {2.675f, 2.67f},   // stored just below the decimal tie
        {1.135f, 1.13f},   // likewise
        {1.005f, 1.0f},    // likewise
        {0.025f, 0.03f},   // stored just above: up, not to even
        {2.345f, 2.35f},   // likewise
        {1.499f, 1.5f},
        {3.0f, 3.0f},
        {0.0f, 0.0f},
        {19.999f, 20.0f},
        {123456.789f, 123456.79f},
        {0.004f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(ProductLIst::RoundToTwoDecimalPlaces(c.in), c.out) << c.in;
}

// Floats of this size have no fraction left to round, so returning them unchanged loses nothing.
// NaN needs its own check because it does not equal itself.
TEST(RoundToTwoDecimalPlacesTest, HugeAndNonFiniteValuesAreLeftAsTheyAre) {
    const float cases[] = {1e16f, -1e16f, 3.5e20f, std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : cases) EXPECT_EQ(ProductLIst::RoundToTwoDecimalPlaces(v), v) << v;
    EXPECT_TRUE(std::isnan(ProductLIst::RoundToTwoDecimalPlaces(std::numeric_limits<float>::quiet_NaN())));
    // Just under the guard the value still goes through the scaling, and comes back whole.
    EXPECT_EQ(ProductLIst::RoundToTwoDecimalPlaces(9.0e15f), 9.0e15f);
}

// Negative zero equals 0.0f in a comparison, so the sign bit is checked separately.
TEST(RoundToTwoDecimalPlacesTest, SmallNegativeRoundsToNegativeZero) {
    const float r = ProductLIst::RoundToTwoDecimalPlaces(-0.001f);
    EXPECT_EQ(r, 0.0f);
    EXPECT_TRUE(std::signbit(r));
}

}  // namespace
