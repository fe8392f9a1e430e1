// The autopilot's first minute on a fresh save, through a player's inputs alone: it opens the
// store, stocks the box left by the entrance onto a dry shelf, prices it a tenth above the
// market, throws the empty box into the bin and orders the next boxes on the laptop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Game.h"
#include "sim/Autopilot.h"
#include "support/StoreFixture.h"

using content::Game;

TEST(AutopilotTest, TheFirstMinuteStocksTheFirstBoxAndOrdersMore) {
    StoreSim s;
    s.run("frames 1");
    eng::Engine& e = s.sim.engine();
    sim::Autopilot pilot;
    // Played until the first box has gone from the store, within a minute.
    int firstBox = 0;
    content::BoxView box;
    for (int f = 0; f < 60 * 60 && !(firstBox && !Game::boxView(e, firstBox, box)); ++f) {
        pilot.step(e, s.sim.nextInput());
        s.sim.frames(1);
        if (!firstBox)
            for (const content::BoxView& b : Game::storeView(e).boxes) firstBox = b.id;
    }
    ASSERT_NE(firstBox, 0) << "the first-play box showed by the entrance";
    ASSERT_FALSE(Game::boxView(e, firstBox, box)) << "the box is still in the store";
    s.run("advance 2");
    EXPECT_EQ(s.run("get GameManager.trashBoxes"), "0") << "into the bin, not onto the floor";
    const content::StoreView store = Game::storeView(e);
    EXPECT_TRUE(store.open);

    const auto stocked = std::find_if(store.shelves.begin(), store.shelves.end(),
                                      [](const content::ShelfView& shelf) { return shelf.product == "Cereal"; });
    ASSERT_NE(stocked, store.shelves.end()) << "the corn flakes went onto a shelf";
    EXPECT_EQ(stocked->kind, 0) << "a dry-goods shelf";
    float market = 0, cost = 0;
    for (const content::ProductInfo& p : Game::catalogue(e))
        if (p.name == "Cereal") market = p.market, cost = p.cost;
    EXPECT_FLOAT_EQ(Game::salePrice(e, "Cereal"), std::round(market * 110) / 100);

    // Two boxes bought as soon as the laptop was reached, the second one waiting its turn.
    EXPECT_FLOAT_EQ(Game::figures(e).purchases, 2 * 6 * cost);
    EXPECT_EQ(store.deliveries.size(), 2u);
    EXPECT_TRUE(store.boxes.empty());
}
