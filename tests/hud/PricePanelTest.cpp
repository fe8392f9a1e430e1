// The price panel, rack unlocks and the ad break as the HUD runs them: prices saved to the cent
// from the player's slider moves only, shelves redrawn on confirm, the controls given back only
// off the desk seat, racks earned by number, and the countdown before an ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ProductLIst.h"
#include "hud/MarketItemsScript.h"
#include "hud/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/core/TextFormat.h"
#include "support/StoreFixture.h"
#include "world/DisableShopButtons.h"
#include "world/InteractableObjects.h"

using namespace eng;

namespace {

ProductLIst& Catalogue(StoreSim& s) { return *dynamic_cast<ProductLIst*>(s.sim.engine().FindAsset("ProductLIst")); }

/// Gives the first product (Cereal) the test figures: cost 0.75, market price 2.00, selling at 1.00.
void TestProduct(StoreSim& s) {
    ItemList& item = Catalogue(s).products[0];
    ASSERT_EQ(item.productTemplate->name, "Cereal");
    item.productOriginalPrice = 0.75f;
    item.productMarketPrice = 2.00f;
    item.productPickedPrice = 1.00f;
}

void OpenPanelFor(StoreSim& s, const std::string& product) {
    s.run("call UIManager.SetProductName " + product);
    s.run("call UIManager.ShowPetPriceButton");
    s.run("tap priceButton");
}

}  // namespace

TEST(PricePanelTest, TheSliderSavesThePriceToTheCentAndShowsTheProfit) {
    struct Case {
        float slider;
        const char* saved;
        const char* price;
        const char* profit;
    };
    const Case cases[] = {
        {1.2345f, "1.23", "1.23", "0.48"},
        {1.125f, "1.12", "1.13", "0.37"},  // the label rounds halves up, the saved price to even
        {0.5f, "0.5", "0.50", "-0.25"},    // below cost: a loss
        {3.f, "2.5", "2.50", "1.75"},      // the slider stops at 1.25 x the market price
        {0.f, "0", "0.00", "-0.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        StoreSim s;
        s.run("frames 1");
        TestProduct(s);
        OpenPanelFor(s, "Cereal");
        EXPECT_TRUE(s.shown("pricePanel"));
        EXPECT_FLOAT_EQ(UIManager::instance->sliderPrice->maxValue(), 2.5f);
        EXPECT_EQ(s.text("textPrice"), "1.00");
        EXPECT_EQ(s.text("textProfit"), "0.25");
        s.run("slide sliderPrice " + shortestFloat(c.slider));
        EXPECT_EQ(s.run("pref float CerealPREF_PICKED_PRICE"), c.saved);
        EXPECT_EQ(s.text("textPrice"), c.price);
        EXPECT_EQ(s.text("textProfit"), c.profit);
        EXPECT_EQ(s.text("textCost"), "0.75");
        EXPECT_EQ(s.text("textMarketPrice"), "2.00");
    }
}

TEST(PricePanelTest, OpeningThePanelForAnotherProductSavesNothing) {
    // Corn Flakes sells at 3.49 on a slider to 4.00; Cola at 0.89 on one to 1.00. Opening Cola's
    // panel pulls the slider below Corn Flakes' price: that move is not the player's.
    struct Case {
        const char* name;
        bool closeBetween;
    };
    for (const Case& c : {Case{"after closing", true}, Case{"over the open panel", false}}) {
        SCOPED_TRACE(c.name);
        StoreSim s;
        s.run("frames 1");
        OpenPanelFor(s, "Cereal");
        EXPECT_EQ(s.text("textPrice"), "3.49") << "the labels are filled on opening";
        EXPECT_EQ(s.run("pref float CerealPREF_PICKED_PRICE"), "absent");
        if (c.closeBetween) s.run("tap HidePricePanel");
        s.run("call UIManager.SetProductName Cola");
        s.run("call UIManager.ShowPricePanel");
        EXPECT_EQ(s.run("pref float ColaPREF_PICKED_PRICE"), "absent");
        EXPECT_EQ(s.run("pref float CerealPREF_PICKED_PRICE"), "absent");
        EXPECT_FLOAT_EQ(UIManager::instance->sliderPrice->value(), 0.89f);
        EXPECT_EQ(s.text("textPrice"), "0.89");
        EXPECT_EQ(s.text("textCost"), "0.40");
        EXPECT_EQ(s.text("textMarketPrice"), "0.80");
        EXPECT_EQ(s.text("textProfit"), "0.49");
        // The player's own move saves.
        s.run("slide sliderPrice 0.95");
        EXPECT_EQ(s.run("pref float ColaPREF_PICKED_PRICE"), "0.95");
        EXPECT_EQ(s.run("pref float CerealPREF_PICKED_PRICE"), "absent");
    }
    // A saved price beyond the slider's end shows as saved; the slider waits at its end.
    {
        StoreSim s;
        s.run("frames 1");
        s.run("setpref float CerealPREF_PICKED_PRICE 9.99");
        OpenPanelFor(s, "Cereal");
        EXPECT_EQ(s.text("textPrice"), "9.99");
        EXPECT_EQ(s.text("textProfit"), "7.89");
        EXPECT_FLOAT_EQ(UIManager::instance->sliderPrice->value(), 4.f);
        EXPECT_EQ(s.run("pref float CerealPREF_PICKED_PRICE"), "9.99");
    }
    // Without a product a slider move does nothing.
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.ShowPricePanel");
    s.run("slide sliderPrice 0");
    s.run("call UIManager.UpdatePricePanelValue");
    EXPECT_EQ(s.text("textPrice"), "0.00") << "as authored";
}

TEST(PricePanelTest, ConfirmingRedrawsTheShelvesTagsAndClosingKeepsThePrice) {
    sim::SimOptions o;
    o.stock = true;  // the dry racks hold Corn Flakes
    StoreSim s(o);
    s.run("frames 1");
    std::vector<InteractableObjects*> stocked;
    for (InteractableObjects* shelf : s.sim.engine().FindObjectsOfType<InteractableObjects>())
        if (shelf->type == Interactable::Type::Shelf && !shelf->productPlacedShelf.empty() && shelf->priceTag)
            stocked.push_back(shelf);
    ASSERT_FALSE(stocked.empty());
    EXPECT_EQ(stocked[0]->priceTag->text, "3.49$");

    OpenPanelFor(s, "Cereal");
    EXPECT_FALSE(s.shown("_joyStick")) << "walking and looking stop";
    s.run("slide sliderPrice 3.8");
    EXPECT_EQ(stocked[0]->priceTag->text, "3.49$") << "tags wait for the confirmation";
    s.run("tap ConfermEnterPrice");
    for (InteractableObjects* shelf : stocked) EXPECT_EQ(shelf->priceTag->text, "3.80$");
    EXPECT_FALSE(s.shown("pricePanel"));
    EXPECT_TRUE(s.shown("_joyStick"));
    EXPECT_EQ(s.run("get UIManager.productName"), "");

    // Closed without confirming: the last move's price stays; the tags show it at the next confirm.
    OpenPanelFor(s, "Cereal");
    EXPECT_EQ(s.text("textPrice"), "3.80");
    s.run("slide sliderPrice 3.6");
    s.run("tap HidePricePanel");
    EXPECT_EQ(s.run("pref float CerealPREF_PICKED_PRICE"), "3.6");
    EXPECT_EQ(stocked[0]->priceTag->text, "3.80$");
    // Esc closes it as its close button does.
    OpenPanelFor(s, "Cereal");
    s.run("call UIManager.DisableController");
    EXPECT_TRUE(content::Game::closeTopPanel(s.sim.engine()));
    EXPECT_FALSE(s.shown("pricePanel"));
    EXPECT_TRUE(s.shown("_joyStick"));
}

TEST(PricePanelTest, ThePriceButtonComesWithTheAimAndThePKeyPressesIt) {
    StoreSim s;
    s.run("frames 1");
    EXPECT_FALSE(s.shown("priceButton"));
    s.run("call UIManager.SetProductName Pasta");
    s.run("call UIManager.ShowPetPriceButton");
    EXPECT_TRUE(s.shown("priceButton"));
    s.run("key p");
    EXPECT_TRUE(s.shown("pricePanel"));
    EXPECT_EQ(s.text("textPrice"), "1.39");
    s.run("tap HidePricePanel");
    s.run("call UIManager.SetProductName Pasta");
    s.run("call UIManager.HidePetPriceButton");
    EXPECT_FALSE(s.shown("priceButton"));
    EXPECT_EQ(s.run("get UIManager.productName"), "");
    s.run("key p");
    EXPECT_FALSE(s.shown("pricePanel")) << "a hidden button is not pressed by its key";
}

TEST(PricePanelTest, ClosingThePanelAtTheDeskLeavesTheControlsToTheSeat) {
    for (bool seated : {false, true}) {
        SCOPED_TRACE(seated ? "seated at the desk" : "walking");
        StoreSim s;
        s.run("frames 1");
        if (seated) s.run("call PlayerInteract.CustomFocus");
        OpenPanelFor(s, "Cereal");
        s.run("tap HidePricePanel");
        EXPECT_EQ(s.shown("_joyStick"), !seated);
        EXPECT_EQ(UIManager::instance->cameraLook->enabled(), !seated);
    }
}

TEST(RackPurchaseTest, AnEarnedRackIsUnlockedShownAndRewarded) {
    struct Case {
        int rack;
        bool unlocked;
    };
    for (const Case& c : {Case{2, true}, Case{0, true}, Case{7, true}, Case{8, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.rack);
        StoreSim s;
        s.run("frames 1");
        s.run("call UIManager.ShowMarketFurniturePanel");
        EXPECT_TRUE(s.shown("furniturePanel"));
        EXPECT_TRUE(s.shown("furnitureBtnHighlighter"));
        s.run("call UIManager.RackPurchaseCallback " + std::to_string(c.rack));
        const std::string key = "ShelfUnlocked" + std::to_string(c.rack);
        EXPECT_EQ(s.run("pref int " + key), c.unlocked ? "1" : "absent");
        EXPECT_EQ(s.run("pref float CurrentExp"), c.unlocked ? "3.75" : "absent");
        EXPECT_EQ(s.shown("shopPanel"), !c.unlocked);
        if (c.unlocked) {
            EXPECT_TRUE(GameManager::instance->shelfs_new[std::size_t(c.rack)]->activeSelf());
            EXPECT_EQ(s.text("expAnimText"), "+3EXP");
            // The rack page shows its button spent from then on.
            s.run("call UIManager.ShowMarketFurniturePanel");
            const auto* lock = MarketItemsScript::instance->furniturePanel->GetComponent<DisableShopButtons>();
            EXPECT_FALSE(lock->buttons[std::size_t(c.rack)]->interactable);
        }
    }
}

TEST(RackPurchaseTest, WithoutAnAdNetworkTheAdButtonsDoNothing) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.ShowShopPanel");
    s.run("tap OpenFurniturePanel");
    s.run("tap BuyRackNo1");
    s.run("call UIManager.Rewarded 9");
    s.run("call UIManager.ShowRewardedInterAd 1");
    s.run("call UIManager.BuyRackNo 2147483647");
    EXPECT_EQ(s.run("pref int ShelfUnlocked1"), "absent");
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "100");
    EXPECT_TRUE(s.shown("shopPanel"));
    EXPECT_EQ(s.run("log").find("error: "), std::string::npos) << "nor logged as an error";
}

TEST(AdBreakTest, TheCountdownRunsToItsEndAndHandsOver) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.ShowAdBreak");
    EXPECT_TRUE(s.shown("adBreak"));
    EXPECT_EQ(s.text("adBreakText"), "AD BREAK IN 3");
    s.advance(1.01);
    EXPECT_EQ(s.text("adBreakText"), "AD BREAK IN 2");
    // Opening the market or the summary does not cancel it.
    s.run("call UIManager.ShowShopPanel");
    s.advance(1);
    EXPECT_EQ(s.text("adBreakText"), "AD BREAK IN 1");
    EXPECT_TRUE(s.shown("adBreak"));
    s.advance(1);
    EXPECT_FALSE(s.shown("adBreak"));
    // The periodic break asks only with a connection; the simulator is offline.
    s.advance(125);
    EXPECT_FALSE(s.shown("adBreak"));
}
