// Thirty days of a stocked store with a seeded random source: every customer that comes in gets
// to its racks, its queue place and the exit, so every day ends.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/CustomerKit.h"
#include "platform/core/Engine.h"
#include "sim/DayRunner.h"
#include "world/Product.h"

using namespace eng;
using namespace custtest;

namespace {

// Fills every shelf of every rack customers visit, as the player would each morning.
int restock(Engine& e) {
    const char* byKind[] = {"Chips", "Apple", "Milk", "IceCream"};
    int placed = 0;
    for (const auto& rack : hub().shelfes) {
        if (!rack) continue;
        for (const auto& shelf : rack->shelfList) {
            if (!shelf) continue;
            const Prefab* p = e.FindTemplate(byKind[int(shelf->shelfType)]);
            while (p && shelf->productPlacedShelf.size() < shelf->productsPlaceHolderShelf.size()) {
                GameObject& product = e.Instantiate(*p);
                if (!shelf->PlaceTheProductOnTheShelf(product)) break;
                ++placed;
            }
        }
    }
    return placed;
}

}  // namespace

TEST(ManyDaysTest, ThirtyStockedDaysEachEndWithEveryCustomerBackInThePool) {
    sim::SimOptions options;
    options.seed = 20240607;
    StoreSim s(options);
    stock(s, {}, {{"ShelfUnlocked0", 1}, {"ShelfUnlocked1", 1}, {"ShelfUnlocked2", 1}, {"ShelfUnlocked3", 1}});
    s.advance(6);
    ASSERT_EQ(hub().shelfes.size(), 6u) << "the four unlocked racks join the visits";

    // The cashier stands in from the test: the head of the queue is sent out once it stands on
    // its place. Everyone who ever joined the queue is counted.
    std::set<const GameObject*> queuedToday;
    s.sim.afterFrame = [&](sim::Simulator&) {
        for (const auto& c : desk().customersDesk) queuedToday.insert(c.get());
        serveHead();
    };
    for (int day = 1; day <= 30; ++day) {
        ASSERT_GT(restock(s.sim.engine()), 0) << "day " << day;
        queuedToday.clear();
        std::ostringstream report;
        ASSERT_EQ(sim::runDays(s.sim, 1, report), 0) << "day " << day << " never ended:\n" << report.str();
        EXPECT_EQ(report.str().find("stuck"), std::string::npos) << report.str();
        EXPECT_TRUE(hub().customers.empty()) << "day " << day;
        EXPECT_EQ(hub().customersObjectPooling.size(), 10u) << "day " << day;
        for (const auto& c : hub().customersObjectPooling) EXPECT_FALSE(c->activeSelf()) << "day " << day;
        EXPECT_TRUE(desk().customersDesk.empty()) << "day " << day;
        EXPECT_GE(queuedToday.size(), 5u) << "day " << day << ": customers bought and queued";
    }
    s.sim.afterFrame = nullptr;
}
