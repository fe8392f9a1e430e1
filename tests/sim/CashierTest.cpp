// The built-in cashier of unattended days, on customers placed at the desk by hand: it scans
// every product, takes the cash or the card, and pays exact change in the fewest notes and coins
// or types the bill, all through the player's taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/Game.h"
#include "core/GameManager.h"
#include "core/ProductLIst.h"
#include "platform/core/TextFormat.h"
#include "sim/Cashier.h"
#include "sim/DayRunner.h"
#include "support/StoreFixture.h"
#include "support/StoreObjects.h"

using namespace eng;
using content::Game;

namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The fewest notes and coins that make cents, by trying every way.
int fewest(long cents) {
    std::vector<int> best(std::size_t(cents) + 1, INT_MAX);
    best[0] = 0;
    for (long c = 1; c <= cents; ++c)
        for (const content::ChangeButton& b : Game::changeButtons())
            if (b.cents <= c && best[std::size_t(c - b.cents)] != INT_MAX)
                best[std::size_t(c)] = std::min(best[std::size_t(c)], best[std::size_t(c - b.cents)] + 1);
    return best[std::size_t(cents)];
}

// A customer on queue place 0 with products, who holds out its cash or its card once asked to pay
// (as its own paying will do once the customers' behaviour is in).
struct Shopper {
    NpcCustomer* customer = nullptr;
    float bill = 0;      // its products' prices summed in its list's order, as scanning sums them
    float changeDue = 0;  // once the cash was taken
};

Shopper placeShopper(StoreSim& s, const std::vector<std::string>& products) {
    Engine& e = s.sim.engine();
    std::vector<GameObject*> held;
    Shopper shopper;
    for (const std::string& p : products) {
        held.push_back(&storetest::product(e, p));
        held.back()->SetActive(false);
        shopper.bill += GameManager::instance->productList->GetProductPickedPrice(p);
    }
    shopper.customer = &storetest::customerAt(e, "Shopper", storetest::queuePlace(0), held);
    storetest::givePayment(e, *shopper.customer);
    storetest::desk().AddCustomerToCashier(shopper.customer->gameObject());
    return shopper;
}

void payWhenAsked(StoreSim& s, Shopper& shopper, bool cash) {
    s.sim.afterFrame = [&shopper, cash, offered = false](sim::Simulator&) mutable {
        NpcCustomer& c = *shopper.customer;
        if (!offered && c._money == 0) {
            storetest::holdOut(c, cash);
            offered = true;
        }
        if (GameManager::instance->_change > 0) shopper.changeDue = GameManager::instance->_change;
    };
}

}  // namespace

TEST(CashierTest, ServesAHandPlacedCustomerByCashOrCard) {
    struct Case {
        const char* name;
        std::vector<std::string> products;
        bool cash;
        std::uint64_t seed;
    };
    const Case cases[] = {
        {"one product, cash", {"Milk"}, true, 1},
        {"three products, cash", {"Milk", "Eggs", "Cheese"}, true, 7},
        {"three products, cash, another draw", {"Bread", "Cheese", "Eggs"}, true, 42},
        {"one product, card", {"Cheese"}, false, 1},
        {"three products, card", {"Bread", "Milk", "Eggs"}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimOptions o;
        o.seed = c.seed;
        StoreSim s(o);
        Engine& e = s.sim.engine();
        s.run("frames 1");
        Game::openStore(e);
        Shopper shopper = placeShopper(s, c.products);
        payWhenAsked(s, shopper, c.cash);
        s.run("log");
        s.run("sounds");

        sim::Cashier cashier;
        std::string sounds;
        for (int f = 0; f < 1200 && Game::figures(e).customers == 0; ++f) {
            cashier.step(s.sim);
            s.sim.frames(1);
            sounds += s.run("sounds") + "\n";
        }
        const content::DayFigures day = Game::figures(e);
        ASSERT_EQ(day.customers, 1);
        EXPECT_TRUE(Game::seatedAtDesk(e));
        EXPECT_TRUE(shopper.customer->boughtProducts.empty());
        EXPECT_EQ(count(sounds, "ItemScan"), int(c.products.size()));
        EXPECT_EQ(day.sales, shopper.bill);
        const std::string log = s.run("log");
        EXPECT_EQ(count(log, "Give me my money man"), 1);
        if (c.cash) {
            // Exact change: the store gains the bill, in the fewest notes and coins.
            const long cents = long(std::lround(double(shopper.changeDue) * 100));
            EXPECT_GE(cents, 100);
            EXPECT_LE(cents, 190);
            EXPECT_EQ(count(sounds, "CurrencyNoteTap") + count(sounds, "CurrencyCoinTap"), fewest(cents));
            EXPECT_EQ(count(sounds, "ReactionMaleNormal"), 1);
            EXPECT_NEAR(day.balance, 100 + shopper.bill, 1e-3f);
            const std::string due = shortestFloat(ProductLIst::RoundToTwoDecimalPlaces(shopper.changeDue));
            EXPECT_EQ(count(log, "info: " + due + " === " + due), 1);
        } else {
            EXPECT_EQ(day.balance, 100 + shopper.bill);
            EXPECT_EQ(count(sounds, "CurrencyNoteTap") + count(sounds, "CurrencyCoinTap"), 0);
            const std::string bill = shortestFloat(ProductLIst::RoundToTwoDecimalPlaces(shopper.bill));
            EXPECT_EQ(count(log, "info: " + bill + " === " + bill), 1);
        }
        EXPECT_FALSE(s.shown("_cashierChange"));
        EXPECT_FALSE(s.shown("_cashierCard"));

        // Served: the cashier waits for the next customer and taps nothing more.
        for (int f = 0; f < 120; ++f) {
            cashier.step(s.sim);
            EXPECT_TRUE(s.sim.nextInput().pointer.empty());
            s.sim.frames(1);
        }
        EXPECT_EQ(Game::figures(e).customers, 1);
    }
}

TEST(CashierTest, TheDayLineShowsWhatTheCashierSold) {
    StoreSim s;
    s.run("frames 1");
    Shopper shopper = placeShopper(s, {"Milk", "Cheese"});
    payWhenAsked(s, shopper, true);
    std::ostringstream days;
    ASSERT_EQ(sim::runDays(s.sim, 1, days), 0) << days.str();
    const std::string line = days.str().substr(0, days.str().find('\n'));
    EXPECT_NE(line.find("\"sales\":" + shortestFloat(shopper.bill) + ","), std::string::npos) << line;
    EXPECT_NE(line.find("\"customers\":1,"), std::string::npos) << line;
}

TEST(CashierTest, ReadsMoneyTextsToTheCent) {
    struct Case {
        const char* text;
        bool ok;
        long cents;
    };
    const Case cases[] = {
        {"1.00$", true, 100}, {"0.05$", true, 5},   {"1234.56$", true, 123456}, {"1.5$", false, 0},
        {"1.00", false, 0},   {"-1.00$", false, 0}, {"1,00$", false, 0},        {"", false, 0},
        {".00$", false, 0},   {"1.0a$", false, 0},
    };
    for (const Case& c : cases) {
        long cents = 0;
        EXPECT_EQ(sim::CentsOfMoneyText(c.text, cents), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(cents, c.cents) << c.text;
        }
    }
}
