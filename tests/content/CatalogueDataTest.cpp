/*
 * Checks the product catalogue against the rules other code relies on: licence counts, unique
 * names, prices and shelf data. Each test walks the table returned by CatalogueProducts, and the
 * name test also looks every entry up again through FindProductSpec. The order of the table
 * matters, because a licence level opens a leading run of it.
 */
#include "content/CatalogueData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "core/PrefKeys.h"
#include "core/ProductLIst.h"

namespace {

TEST(CatalogueDataTest, FillsEveryLicenceList) {
    const auto products = CatalogueProducts();
    ASSERT_GE(products.size(), std::size_t(kLicenceListCounts[8]));
    for (int level = 0; level < 9; ++level) {
        // The counts are cumulative: licences 0, 0, 1 would give 2 at level 0 and 3 at level 1.
        const auto listed = std::count_if(products.begin(), products.end(),
                                          [&](const ProductSpec& p) { return p.licence <= level; });
        EXPECT_EQ(listed, kLicenceListCounts[level]) << "licence " << level;
    }
    // The market lists a prefix of the catalogue, so licences never go back down.
    for (std::size_t i = 1; i < products.size(); ++i)
        EXPECT_GE(products[i].licence, products[i - 1].licence) << products[i].templateName;
}

TEST(CatalogueDataTest, TemplateNamesAreUniquePlainWordsAndNoPreferenceKey) {
    std::set<std::string> names, titles;
    for (const auto& p : CatalogueProducts()) {
        const std::string name = p.templateName;
        // insert reports false in second when the value was already there, which is how duplicates
        // show up.
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
        EXPECT_TRUE(titles.insert(p.title).second) << "duplicate title " << p.title;
        EXPECT_FALSE(name.empty());
        // The unsigned char parameter matters because isalpha is undefined for negative values.
        // all_of also accepts an empty string, hence the separate check above.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c); })) << name;
        EXPECT_FALSE(PrefKeys::IsGameKey(name)) << name;
        EXPECT_NE(std::string(p.title), "");
        // Compares addresses, so the lookup must return the entry in the shared table, not a copy.
        EXPECT_EQ(FindProductSpec(name), &p);
    }
    // Lookup is case-sensitive, and an unknown name gives null.
    EXPECT_EQ(FindProductSpec("milk"), nullptr);
    EXPECT_EQ(FindProductSpec(""), nullptr);
}

TEST(CatalogueDataTest, PricesAreWholeCentsAndLeaveAMargin) {
    for (const auto& p : CatalogueProducts()) {
        SCOPED_TRACE(p.templateName);
        for (float v : {p.unitCost, p.marketPrice, p.salePrice}) {
            EXPECT_GT(v, 0.0f);
            EXPECT_LT(v, 50.0f);
            // Rounding must leave the value exactly as it is; a price such as 1.234 would come
            // back changed.
            EXPECT_EQ(ProductLIst::RoundToTwoDecimalPlaces(v), v);
        }
        EXPECT_GT(p.salePrice, p.unitCost);
        EXPECT_GT(p.marketPrice, p.unitCost);
        // The price slider reaches 1.25 x market, so the default sale price must be on it.
        EXPECT_LE(p.salePrice, 1.25f * p.marketPrice);
    }
}

TEST(CatalogueDataTest, ShelvesBoxesAndLooksArePlausible) {
    std::set<int> kinds;
    for (const auto& p : CatalogueProducts()) {
        SCOPED_TRACE(p.templateName);
        kinds.insert(int(p.shelf));
        EXPECT_GE(int(p.shelf), 0);
        EXPECT_LE(int(p.shelf), 3);
        EXPECT_GE(p.boxSize, 6);
        EXPECT_LE(p.boxSize, 24);
        EXPECT_GE(int(p.shape), 0);
        EXPECT_LE(int(p.shape), 3);
        for (float s : {p.size.x, p.size.y, p.size.z}) {
            EXPECT_GT(s, 0.005f);
            EXPECT_LT(s, 0.5f);
        }
        // Channels run from 0 to 1, not 0 to 255.
        for (float c : {p.color.r, p.color.g, p.color.b, p.accent.r, p.accent.g, p.accent.b}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LE(c, 1.0f);
        }
    }
    // Together with the 0 to 3 range above, this means every shelf kind is used by at least one
    // product.
    EXPECT_EQ(kinds.size(), 4u);
    // The first list is dry goods only, so a new store can stock all of it on its first racks.
    for (int i = 0; i < kLicenceListCounts[0]; ++i) EXPECT_EQ(CatalogueProducts()[i].shelf, ShelfType::dry);
}

}  // namespace
