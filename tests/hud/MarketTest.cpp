// The market computer as the player uses it: the catalogue the licence lists, quantities and
// the cart, buying the cart box by box (also when the float balance runs out before the last
// box), licences, and the screen rebuilt each time it opens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "core/ProductLIst.h"
#include "core/WaitingProduct.h"
#include "hud/MarketItemsScript.h"
#include "hud/UIManager.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/StoreFixture.h"

using namespace eng;

namespace {

/// The count a list field prints first.
int CountOf(StoreSim& s, const std::string& field) {
    std::istringstream in(s.run("get " + field));
    // A blank reply leaves -1 here, so it cannot pass for an empty list, which prints 0.
    int n = -1;
    in >> n;
    return n;
}

float Float(StoreSim& s, const std::string& line) {
    float v = 0;
    // A reply that is not a number fails the test and names the command, but the test runs on,
    // since EXPECT is not fatal.
    EXPECT_TRUE(parseFloatStrict(s.run(line), v)) << line;
    return v;
}

// Hands out the engine's own asset by reference, so a price changed through it is the price the
// market lists. The asset must exist under this name, as the cast's result is dereferenced
// directly.
ProductLIst& Catalogue(StoreSim& s) { return *dynamic_cast<ProductLIst*>(s.sim.engine().FindAsset("ProductLIst")); }

/// A store at a balance with the market open (its entries bound after a frame).
void OpenMarket(StoreSim& s, const std::string& balance) {
    s.run("frames 1");
    // Set before the panel opens, because opening is what draws the balance on the screen.
    s.run("setpref float PREF_MONEY_COUNT " + balance);
    s.run("call UIManager.ShowShopPanel");
    s.run("frames 1");
}

/// Adds entry i to the cart at quantity boxes.
void AddToCart(StoreSim& s, int entry, int boxes) {
    const std::string e = "productItemTransform/" + std::to_string(entry);
    // Starts at 1 because a fresh entry already stands at one box: for 5 boxes the plus button is
    // tapped four times. An entry keeps its quantity after being added, so a second call for the
    // same entry would count on from there.
    for (int i = 1; i < boxes; ++i) s.run("tap " + e + "/addQuantityBtn");
    s.run("tap " + e);
}

/// The products of the waiting deliveries, in queue order.
std::vector<std::string> Queue() {
    std::vector<std::string> names;
    // Front of the queue first; an element without a product is listed as "?" instead of being
    // dereferenced.
    for (const WaitingProduct& w : GameManager::instance->waitingProducts)
        names.push_back(w.product ? w.product->name : "?");
    return names;
}

}  // namespace

TEST(MarketTest, ACartOfThreeBoxesIsBoughtThroughTheScreen) {
    StoreSim s;
    OpenMarket(s, "100");
    // Corn Flakes at 2.10 a unit: 12.6 a box of six; Spaghetti at 0.80: 4.8.
    EXPECT_EQ(s.text("productItemTransform/0/productTitle"), "Corn Flakes");
    EXPECT_EQ(s.text("productItemTransform/0/unitPriceText"), "2.10$");
    // The unit price has two fixed decimals while box and cart prices drop trailing zeros, so 6 x
    // 2.10 reads 12.6$ and the whole cart, 25.2 + 4.8, reads 30$.
    EXPECT_EQ(s.text("productItemTransform/0/_price"), "12.6$");
    AddToCart(s, 0, 2);
    EXPECT_EQ(s.text("productItemTransform/0/_price"), "25.2$");
    AddToCart(s, 1, 1);
    EXPECT_EQ(s.text("cartItemTransform/0/cartItemName"), "Corn Flakes");
    EXPECT_EQ(s.text("cartItemTransform/0/cartItemQuantity"), "2");
    EXPECT_EQ(s.text("cartItemTransform/0/cartItemPrice"), "25.2$");
    EXPECT_EQ(s.text("cartItemTransform/1/cartItemPrice"), "4.8$");
    EXPECT_EQ(s.text("cartTotalPriceText"), "30$");
    // Takes the sounds played so far off the list, so that the reading after the purchase holds
    // the purchase's sound alone.
    s.run("sounds");

    s.run("tap BuyFromCart");
    // Subtracted one box at a time, as the purchase does it, and not as one sum of 30; the result
    // is about 70.
    EXPECT_FLOAT_EQ(Float(s, "pref float PREF_MONEY_COUNT"), 100 - 12.6f - 12.6f - 4.8f);
    EXPECT_FLOAT_EQ(Float(s, "pref float PREF_DAY_PURCHASES"), 12.6f + 12.6f + 4.8f);
    EXPECT_FLOAT_EQ(Float(s, "get GameManager.todaypurchases"), 12.6f + 12.6f + 4.8f);
    EXPECT_TRUE(s.shown("SubtractMoneyAnimObject"));
    EXPECT_EQ(s.text("subMoneyText"), "30$");
    // Box by box in line order: they arrive one after another.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Cereal", "Cereal", "Pasta"}));
    EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), "3");
    EXPECT_EQ(s.run("pref int Pending_Cereal"), "2");
    EXPECT_EQ(s.run("pref int Pending_Pasta"), "1");
    EXPECT_EQ(s.run("sounds"), "1\nCashTrayOpen");
    // The cart is empty and the balance redrawn.
    EXPECT_EQ(CountOf(s, "MarketItemsScript.cartItemsList"), 0);
    EXPECT_EQ(s.text("cartTotalPriceText"), "0$");
    EXPECT_EQ(s.text("cashText"), "70.00$");
    // Just past the two minutes a delivery takes. Only the front box has arrived; the second box
    // of the same product still waits its turn behind it.
    s.advance(120.1);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Cereal", "Pasta"}));
}

TEST(MarketTest, ABoxTheBalanceNoLongerCoversIsNeitherPaidQueuedNorCounted) {
    // Boxes of 118.26 and 56.64, carts of 5 and 2: in float arithmetic the cart's total passes
    // the balance of 704.58 while the last box finds the balance already below it.
    StoreSim s;
    // Prices are changed before the market opens, because the entries take theirs from the
    // catalogue when the screen is built.
    Catalogue(s).products[0].productOriginalPrice = 19.71f;
    Catalogue(s).products[1].productOriginalPrice = 9.44f;
    OpenMarket(s, "704.58");
    AddToCart(s, 0, 5);
    AddToCart(s, 1, 2);
    // In decimals 5 x 118.26 + 2 x 56.64 = 591.30 + 113.28 = 704.58, which is exactly the balance.
    // Float rounding alone therefore decides both comparisons, and other prices or quantities
    // would not reach this case.
    const float a = 6 * 19.71f, b = 6 * 9.44f;
    const float total = Float(s, "call MarketItemsScript.GetTotalCartPrice");
    // Fatal, because the rest of the test means nothing if the cart is refused as a whole.
    ASSERT_LT(total, 704.58f) << "the cart passes";
    s.run("tap BuyFromCart");

    // Repeats the purchase's own order of subtractions. Rounding depends on that order, so taking
    // 5 * a off in one step could give a different last digit and a different answer below.
    float balance = 704.58f;
    for (int i = 0; i < 5; ++i) balance -= a;
    balance -= b;
    // A box is paid for only while its price is strictly below the balance. After six boxes about
    // 56.64 is left, the price of the seventh, and rounding puts it no higher than that price.
    ASSERT_FALSE(b < balance) << "the seventh box is not covered";
    EXPECT_FLOAT_EQ(Float(s, "pref float PREF_MONEY_COUNT"), balance);
    // Six of the seven boxes: all five of the first line and one of the second.
    EXPECT_EQ(Queue().size(), 6u);
    EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), "6");
    EXPECT_EQ(s.run("pref int Pending_Cereal"), "5");
    EXPECT_EQ(s.run("pref int Pending_Pasta"), "1");
    const float paid = 5 * a + b;
    // Looser than a float comparison, since the purchases are summed box by box while paid is
    // multiplied out, and the two round differently.
    EXPECT_NEAR(Float(s, "pref float PREF_DAY_PURCHASES"), paid, 1e-3f);
    EXPECT_NEAR(Float(s, "get GameManager.todaypurchases"), paid, 1e-3f);
    // The pop-up cuts the cents off: 591.30 + 56.64 = 647.94 shows as 647$.
    EXPECT_EQ(s.text("subMoneyText"), std::to_string(int(paid)) + "$") << "the pop-up shows what was paid";
    // The unpaid box does not stay behind in the cart; the purchase empties it all the same.
    EXPECT_EQ(CountOf(s, "MarketItemsScript.cartItemsList"), 0);
}

TEST(MarketTest, ACartIsBoughtOnlyBelowTheBalance) {
    struct Case {
        const char* name;
        float aboveTotal;  // the balance less the cart's total
        bool bought;
    };
    const Case cases[] = {{"a balance equal to the total", 0, false}, {"one cent more", 0.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSim s;
        s.run("frames 1");
        s.run("call UIManager.ShowShopPanel");
        s.run("frames 1");
        AddToCart(s, 0, 1);
        AddToCart(s, 1, 1);
        // The total is read back from the market and not written as 17.4, so that the first case
        // is equal to the very float the purchase compares with.
        const float total = Float(s, "call MarketItemsScript.GetTotalCartPrice");
        const float balance = total + c.aboveTotal;
        // The text has to read back as the same float, or the equal case could tip to either side.
        s.run("setpref float PREF_MONEY_COUNT " + shortestFloat(balance));
        s.run("tap BuyFromCart");
        // A refused purchase leaves both lines in the cart, queues nothing and takes no money, so
        // the player can still change the order.
        EXPECT_EQ(CountOf(s, "MarketItemsScript.cartItemsList"), c.bought ? 0 : 2);
        EXPECT_EQ(Queue().size(), c.bought ? 2u : 0u);
        // When bought, 17.41 less 17.40 leaves the one cent; when refused, the balance is as it
        // was set.
        EXPECT_NEAR(Float(s, "pref float PREF_MONEY_COUNT"), c.bought ? 0.01f : balance, 1e-4f);
        EXPECT_NEAR(Float(s, "pref float PREF_DAY_PURCHASES"), c.bought ? 17.4f : 0.f, 1e-4f);
        EXPECT_EQ(s.shown("SubtractMoneyAnimObject"), c.bought);
    }
}

TEST(MarketTest, EntriesStepTheirQuantityAndAddNewLinesEachTap) {
    StoreSim s;
    OpenMarket(s, "100");
    const std::string e = "productItemTransform/0";
    // The entry starts at one box, so this tap has nothing to take away.
    s.run("tap " + e + "/minusQuantityBtn");
    EXPECT_EQ(s.text(e + "/productQuantityText"), "1") << "never below one box";
    EXPECT_EQ(s.text(e + "/_price"), "12.6$");
    s.run("tap " + e + "/addQuantityBtn");
    EXPECT_EQ(s.text(e + "/productQuantityText"), "2");
    EXPECT_EQ(s.text(e + "/_price"), "25.2$");
    s.run("tap " + e + "/minusQuantityBtn");
    EXPECT_EQ(s.text(e + "/productQuantityText"), "1");
    // The same entry twice: two lines, never merged; the entry keeps its quantity.
    s.run("tap " + e + "/addQuantityBtn");
    s.run("tap " + e);
    s.run("tap " + e);
    EXPECT_EQ(CountOf(s, "MarketItemsScript.cartItemsList"), 2);
    EXPECT_EQ(s.text("cartItemTransform/1/cartItemQuantity"), "2");
    EXPECT_EQ(s.text("cartTotalPriceText"), "50.4$");
    // A cart line stores the price of a single box, 12.6, although its quantity is 2 and it
    // displays 25.2$. The purchase needs the single price because it pays box by box.
    EXPECT_EQ(s.run("get MarketItemsScript.cartItemsList.0.CartItem.itemPrice"), shortestFloat(6 * 2.10f));
    // An entry priced at the balance or above adds nothing; the cart may pass the balance.
    s.run("setpref float PREF_MONEY_COUNT " + s.run("get MarketItemsScript.productItemsList.0.BuyButton.productPrice"));
    // The balance now equals the entry's price, and the comparison is strict, so the tap is
    // refused.
    s.run("tap " + e);
    EXPECT_EQ(CountOf(s, "MarketItemsScript.cartItemsList"), 2);
    s.run("tap productItemTransform/1");
    EXPECT_EQ(CountOf(s, "MarketItemsScript.cartItemsList"), 3);
    // Adding checks only the entry's own 4.8 against the balance. The cart, 50.4 + 4.8, is by now
    // well above it, and the limit on the total applies when buying.
    EXPECT_EQ(s.text("cartTotalPriceText"), "55.2$");
    // Reopening empties the cart, resets the entries and redraws the balance.
    s.run("tap HideShopPanel");
    s.run("setpref float PREF_MONEY_COUNT 80");
    s.run("tap shopBtn");
    // The three lines left in the cart were neither bought nor removed by hand; reopening discards
    // them.
    EXPECT_EQ(CountOf(s, "MarketItemsScript.cartItemsList"), 0);
    EXPECT_EQ(s.text("cartTotalPriceText"), "0$");
    EXPECT_EQ(s.text(e + "/productQuantityText"), "1");
    EXPECT_EQ(s.text("cashText"), "80.00$");
    EXPECT_TRUE(s.shown("itemsPanel"));
    EXPECT_TRUE(s.shown("productBtnHighlighter"));
}

TEST(MarketTest, TheLicenceLevelSetsHowManyProductsAreListed) {
    struct Case {
        const char* level;  // "" for a fresh game
        int listed;
        const char* last;   // the last entry's title
    };
    // Levels 0 to 8 list products, and a fresh game counts as level 0. The numbers just outside, 9
    // and -1, give an empty list and not the nearest level's.
    const Case cases[] = {
        {"", 7, "Sliced Bread"}, {"0", 7, "Sliced Bread"}, {"1", 20, "White Sugar 1kg"}, {"2", 30, "Cucumbers"},
        {"8", 90, nullptr},      {"9", 0, nullptr},        {"-1", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level ") + c.level);
        StoreSim s;
        // An empty level leaves the preference unset, which is a different start from storing 0.
        if (*c.level) s.run(std::string("setpref int LicenceLevel ") + c.level);
        OpenMarket(s, "100");
        EXPECT_EQ(CountOf(s, "MarketItemsScript.productItemsList"), c.listed);
        // The widgets are counted as well as the list, so rows left over from an earlier build of
        // the screen would show up here.
        EXPECT_EQ(s.sim.engine().system<UISystem>().Find("productItemTransform")->transform().childCount(), c.listed);
        if (c.last) {
            // Entries are numbered from 0, so with 20 listed the last one is
            // productItemTransform/19.
            EXPECT_EQ(s.text("productItemTransform/" + std::to_string(c.listed - 1) + "/productTitle"), c.last);
        }
    }
}

TEST(MarketTest, ALicenceIsBoughtAtItsPriceAndBecomesTheLevel) {
    struct Case {
        const char* name;
        std::vector<int> bought;  // licences tapped in turn
        const char* balance;
        int level;                // "LicenceLevel" after
        float left;
        int listed;
    };
    // Unlike a cart, a licence may cost the whole balance: 400 buys licence 2 and leaves 0. In the
    // last row 3000 - 2500 - 400 = 100, and the level falls back from 5 to 2 because each purchase
    // overwrites it.
    const Case cases[] = {
        {"exactly its price", {2}, "400", 2, 0, 30},
        {"a cent short", {2}, "399.99", 0, 399.99f, 7},
        {"the licence bought last is the level", {5, 2}, "3000", 2, 100, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSim s;
        OpenMarket(s, c.balance);
        EXPECT_EQ(s.text("BuyLicence0"), "OWNED") << "licence 0 is owned from the start";
        EXPECT_EQ(s.text("BuyLicence2"), "400$");
        s.run("tap OpenLicencePanel");
        // The highlighter marks a licence that can still be bought, so the one owned from the
        // start has none.
        EXPECT_TRUE(s.shown("licenceBtnHighlighetrs2"));
        EXPECT_FALSE(s.shown("licenceBtnHighlighetrs0"));
        for (int no : c.bought) s.run("tap BuyLicence" + std::to_string(no));
        // Level 0 in the table means that no purchase wrote the preference, hence "absent" and not
        // "0".
        EXPECT_EQ(s.run("pref int LicenceLevel"), c.level ? std::to_string(c.level) : "absent");
        EXPECT_FLOAT_EQ(Float(s, "pref float PREF_MONEY_COUNT"), c.left);
        EXPECT_EQ(s.text("cashText"), MoneyText(c.left));
        EXPECT_EQ(s.run("pref float PREF_DAY_PURCHASES"), "0") << "licences are not the day's purchases";
        for (int no : c.bought) {
            // One flag serves all the licences of a case, because each case either buys every
            // licence it taps or buys none. A case with a mixed outcome would need a flag for
            // each.
            const bool owned = c.level != 0;
            const std::string n = std::to_string(no);
            // The preference holds the licence's own number, so licence 5 stores 5 and not a plain
            // 1.
            EXPECT_EQ(s.run("pref int LicenceUnlocked" + n), owned ? n : "absent");
            EXPECT_EQ(s.text("BuyLicence" + n) == "OWNED", owned);
            EXPECT_EQ(s.shown("licenceBtnHighlighetrs" + n), !owned);
            if (owned) {
                // An owned licence's button no longer takes taps, which keeps the player from
                // paying for it twice.
                EXPECT_EQ(s.runExpectingError("tap BuyLicence" + n),
                          "error: line 1: tap 'BuyLicence" + n + "': BuyLicence" + n + " is not interactable");
            }
        }
        // The product page has been hidden since the licence page opened, so it is brought back
        // before its entries are read.
        s.run("tap OpenProductPanel");
        EXPECT_EQ(CountOf(s, "MarketItemsScript.productItemsList"), c.listed);
        EXPECT_EQ(s.text("productItemTransform/0/_price"), "12.6$") << "entries made while the page was hidden";
    }
}

TEST(MarketTest, ALicenceNumberOutsideTheTableLogsAndDoesNothing) {
    // The first number past the last licence, one below the first, and one far outside.
    for (int no : {9, -1, 100}) {
        SCOPED_TRACE(no);
        StoreSim s;
        OpenMarket(s, "5000");
        // Empties the log, so that the reading after the call holds its one error and nothing from
        // start-up.
        s.run("log");
        s.run("call MarketItemsScript.BuyLicence " + std::to_string(no));
        EXPECT_EQ(s.run("log"), "1\nerror: BuyLicence: no licence number " + std::to_string(no));
        EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "5000");
        EXPECT_EQ(s.run("pref int LicenceLevel"), "absent");
        EXPECT_EQ(CountOf(s, "MarketItemsScript.productItemsList"), 7);
    }
}

TEST(MarketTest, TheListScrollsToEntriesBelowTheView) {
    StoreSim s;
    s.run("setpref int LicenceLevel 8");
    OpenMarket(s, "1000");
    // Level 8 lists 90 entries, so 89 is the last. A tap needs its target inside the visible part
    // of the list and reports an error instead of scrolling there.
    EXPECT_EQ(s.runExpectingError("tap productItemTransform/89"),
              "error: line 1: tap 'productItemTransform/89': scrolled out of its view");
    s.run("scroll productScrollView 2");
    const RectTransform* list = MarketItemsScript::instance->productItemTransform->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, -120.f) << "two notches of 60";
    // At 60 a notch this asks for far more than the list's length. Without the stop at the end,
    // entry 89 would be carried past the view and the next tap would fail.
    s.run("scroll productScrollView 1000");  // stops at the end
    s.run("tap productItemTransform/89");
    EXPECT_EQ(s.text("cartItemTransform/0/cartItemName"), s.text("productItemTransform/89/productTitle"));
    EXPECT_EQ(s.runExpectingError("tap productItemTransform/0"),
              "error: line 1: tap 'productItemTransform/0': scrolled out of its view");
    // Only a widget over a scroll view scrolls one.
    EXPECT_EQ(s.runExpectingError("scroll HideShopPanel 1"), "error: line 1: scroll 'HideShopPanel': no scroll view there");
}

TEST(MarketTest, TheFirstShowingEndsTheLaptopHintAndAsksToOpenTheStore) {
    struct Case {
        const char* name;
        bool guidanceOver;
        bool storeOpen;
        bool startDayShown;
    };
    const Case cases[] = {
        {"first play, store closed", false, false, true},
        {"first play, store open", false, true, false},
        {"guidance over", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSim s;
        if (c.guidanceOver) s.run("setpref int PlayingFirst 1");
        s.run("frames 1");
        if (c.storeOpen) content::Game::openStore(s.sim.engine());
        s.run("call GameManager.ShowOpenStoreNotif");
        // Clears the notices, after which both hints are switched on by hand. Whether they are
        // still on later then depends on what opening the market does to them.
        s.run("call UIManager.TurnOffAllNotifications");
        GameManager::instance->laptopIndicator->SetActive(true);
        UIManager::instance->openShopAtFirstNotification->SetActive(true);
        s.run("call UIManager.ShowShopPanel");
        s.run("frames 1");
        // On a first play the opening turns both hints off; once the guidance is over it leaves
        // them as they were.
        EXPECT_EQ(s.shown("openShopAtFirstNotification"), c.guidanceOver);
        EXPECT_EQ(GameManager::instance->laptopIndicator->activeSelf(), c.guidanceOver);
        EXPECT_EQ(s.shown("startDayPanel"), c.startDayShown);
        // Only the first showing.
        s.run("tap HideShopPanel");
        // Switched on again so that a second opening has something to turn off; it must stay on in
        // every case.
        UIManager::instance->openShopAtFirstNotification->SetActive(true);
        s.run("tap shopBtn");
        s.run("frames 1");
        EXPECT_TRUE(s.shown("openShopAtFirstNotification"));
    }
}

TEST(MarketTest, MoneyAddedShowsOnTheScreenForASecond) {
    StoreSim s;
    OpenMarket(s, "100");
    s.run("call MarketItemsScript.ShowMarketAddMoneyAnim 10");
    EXPECT_TRUE(s.shown("addMoneyAnimObj"));
    EXPECT_EQ(s.text("addMoneyTxt"), "10$");
    // Just past the one second the amount stays up.
    s.advance(1.05);
    EXPECT_FALSE(s.shown("addMoneyAnimObj"));
}

TEST(MarketTest, ASecondMarketScreenRemovesItself) {
    StoreSim s;
    OpenMarket(s, "100");
    Engine& e = s.sim.engine();
    // The Ref turns false once its object is destroyed, so it can still be tested after the
    // removal, when a plain pointer would dangle.
    Ref<GameObject> other(e.CreateGameObject("otherMarket"));
    other->AddComponent<MarketItemsScript>();
    s.run("frames 1");
    EXPECT_FALSE(other);
    // The newcomer must go without taking over the shared instance, which still has to be the
    // first screen.
    EXPECT_EQ(MarketItemsScript::instance->gameObject().name, "shopPanel");
}
