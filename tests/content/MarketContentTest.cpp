// The market screen as authored: one licence price, button and highlighter per licence, the
// licence list counts shared with the catalogue, the rack buttons, and the entry and cart-line
// templates with every part the market fills.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "content/CatalogueData.h"
#include "content/MarketLayout.h"
#include "hud/BuyButton.h"
#include "hud/CartItem.h"
#include "hud/MarketItemsScript.h"
#include "hud/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/BuiltStore.h"
#include "world/DisableShopButtons.h"

using namespace eng;

namespace {

MarketItemsScript& MarketOf(storetest::BuiltStore&) {
    auto* m = UIManager::instance->shopPanel->GetComponent<MarketItemsScript>();
    EXPECT_NE(m, nullptr) << "the market lives on the shop panel";
    return *m;
}

}  // namespace

TEST(MarketContentTest, LicencePricesButtonsAndHighlightersAgree) {
    storetest::BuiltStore s;
    MarketItemsScript& m = MarketOf(s);
    EXPECT_EQ(m.licencePrices, (std::vector<int>{0, 150, 400, 800, 1500, 2500, 4000, 6000, 9000}));
    ASSERT_EQ(m.buyLicenceBtns.size(), m.licencePrices.size());
    ASSERT_EQ(m.licenceBtnHighlighetrs.size(), m.licencePrices.size());
    EXPECT_TRUE(m.CheckLicenceTables());
    for (std::size_t i = 0; i < m.licencePrices.size(); ++i) {
        SCOPED_TRACE(i);
        const GameObject* b = m.buyLicenceBtns[i].get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name, "BuyLicence" + std::to_string(i));
        EXPECT_NE(b->GetComponent<Button>(), nullptr);
        EXPECT_NE(b->GetComponent<Image>(), nullptr);
        // The first label reads the price until the licence is owned.
        const Text* first = b->transform().GetChild(0)->gameObject().GetComponent<Text>();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text, i == 0 ? std::string("FREE") : std::to_string(m.licencePrices[i]) + "$");
        ASSERT_NE(m.licenceBtnHighlighetrs[i], nullptr);
        EXPECT_NE(m.licenceBtnHighlighetrs[i].get(), b);
        // Each highlight frames its own button.
        EXPECT_EQ(m.licenceBtnHighlighetrs[i]->transform().parent(), b->transform().parent());
    }
    // One more price than buttons is a disagreement the market reports.
    m.licencePrices.push_back(12000);
    EXPECT_FALSE(m.CheckLicenceTables());
}

TEST(MarketContentTest, ListCountsMatchTheCatalogueAndItsLicenceOrder) {
    ASSERT_EQ(std::size(MarketItemsScript::kListedByLicence), std::size(kLicenceListCounts));
    for (std::size_t i = 0; i < std::size(kLicenceListCounts); ++i)
        EXPECT_EQ(MarketItemsScript::kListedByLicence[i], kLicenceListCounts[i]) << i;
    ASSERT_EQ(std::size(content::kLicencePrices), std::size(kLicenceListCounts));
    // Each licence lists at least what it is sold as.
    const auto rows = CatalogueProducts();
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t l = 0; l < std::size(kLicenceListCounts); ++l)
            if (int(r) < kLicenceListCounts[l]) {
                EXPECT_LE(rows[r].licence, int(l)) << rows[r].templateName;
            }
}

TEST(MarketContentTest, TheScreenIsWiredToTheHudAndItsTemplates) {
    storetest::BuiltStore s;
    MarketItemsScript& m = MarketOf(s);
    UIManager& ui = *UIManager::instance;
    EXPECT_EQ(m.mainMarketPanel, ui.shopPanel);
    EXPECT_EQ(m.productsPanel, ui.itemsPanel);
    EXPECT_EQ(m.furniturePanel, ui.furniturePanel);
    for (const Ref<GameObject>* o :
         {&m.shopBtnsParent, &m.productsPanel, &m.licencePanel, &m.cartPanel, &m.mainShopBtnHighlighter,
          &m.mainLicenceBtnHighlighter, &m.productBtnHighlighter, &m.furnitureBtnHighlighter, &m.licenceBtnHighlighter,
          &m.productItemTransform, &m.cartItemTransform, &m.addMoneyAnimObj})
        EXPECT_NE(*o, nullptr);
    EXPECT_NE(m.cartTotalPriceText, nullptr);
    EXPECT_NE(m.cashText, nullptr);
    EXPECT_NE(m.addMoneyTxt, nullptr);

    // The templates make what the market fills in.
    ASSERT_NE(m.productItemTemplate, nullptr);
    const auto* entry = m.productItemTemplate->GetComponent<BuyButton>();
    ASSERT_NE(entry, nullptr);
    for (bool part : {bool(entry->_price), bool(entry->button), bool(entry->icon), bool(entry->productTitle),
                      bool(entry->unitPriceText), bool(entry->productQuantityText), bool(entry->addQuantityBtn),
                      bool(entry->minusQuantityBtn)})
        EXPECT_TRUE(part);
    EXPECT_EQ(entry->productQuantity, 1);
    ASSERT_NE(m.cartItemTemplate, nullptr);
    const auto* line = m.cartItemTemplate->GetComponent<CartItem>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->cartItemName && line->cartItemPrice && line->cartItemQuantity);

    // One rack button per lockable rack, numbered as the racks are.
    const auto* lock = ui.furniturePanel->GetComponent<DisableShopButtons>();
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->buttons.size(), s.hub().shelfs_new.size());
    for (std::size_t i = 0; i < lock->buttons.size(); ++i)
        EXPECT_EQ(lock->buttons[i]->gameObject().name, "BuyRackNo" + std::to_string(i));
}
