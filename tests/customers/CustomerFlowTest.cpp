// The pool and the customers in the store: the spawn timer, which customer a spawn takes, the
// return at the exit, the day's end waiting for the last customer, and closing the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/CustomerKit.h"
#include "support/StoreObjects.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"

using namespace eng;
using namespace custtest;

namespace {

// Frames at which a customer left the pool, over `seconds` of play.
std::vector<long> spawnFrames(StoreSim& s, double seconds) {
    // A spawn is noticed as the pool getting smaller between two checks. The predicate returns
    // false each time so that the run lasts the full time. A return in the same interval as a
    // spawn leaves the size unchanged, and that spawn is not recorded.
    std::vector<long> at;
    std::size_t pooled = hub().customersObjectPooling.size();
    runUntil(s, [&] {
        const std::size_t now = hub().customersObjectPooling.size();
        if (now < pooled) at.push_back(s.sim.engine().clock().frameCount);
        pooled = now;
        return false;
    }, seconds);
    return at;
}

}  // namespace

TEST(CustomerSpawnTest, AnAttemptEveryTwoSecondsAndAFrameOnlyWhileTheStoreIsOpenByDay) {
    StoreSim s;
    s.run("frames 1");
    EXPECT_EQ(hub().customersObjectPooling.size(), 10u);
    EXPECT_TRUE(spawnFrames(s, 5).empty()) << "closed: nobody comes in";

    s.run("call GameManager.JustOpenStore");
    // A gap of about 121 frames, at 60 frames a second, gives roughly seven spawns in 15 seconds,
    // so asking for six leaves some room.
    const std::vector<long> open = spawnFrames(s, 15);
    ASSERT_GE(open.size(), 6u);
    const long period = open[1] - open[0];
    EXPECT_GT(period, 120) << "more than 2 s";
    EXPECT_LE(period, 122) << "and a frame to pass 2 s, and the frame of the attempt";
    // Equal gaps show that the timer starts again from the same point after each attempt and does
    // not drift.
    for (std::size_t i = 1; i < open.size(); ++i) EXPECT_EQ(open[i] - open[i - 1], period) << i;

    // Each spawn enters the store at an entry point with 500 to pay and goes shopping.
    for (const auto& go : hub().customers) {
        const NpcCustomer& c = npc(*go);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(c._money, 500.f);
        EXPECT_NE(c.customerState, NpcCustomer::CustomerState::CheckOut) << "empty shelves: nobody queues";
    }

    // The same call switches an open store to closed, and the state then reads "1". Customers
    // already inside may stay; what matters is that the pool stops shrinking.
    s.run("call GameManager.ManuallOpenStore");
    EXPECT_EQ(s.run("call GameManager.GetStoreState"), "1");
    EXPECT_TRUE(spawnFrames(s, 5).empty()) << "closed again";
}

// Calls CustomersPull directly, without waiting for the timer, so what is checked is the state of
// a customer right after its spawn.
TEST(CustomerSpawnTest, ASpawnPlacesTheCustomerAtAnEntryPointAndSendsItShopping) {
    StoreSim s;
    s.run("frames 1");
    GameManager& gm = hub();
    std::set<std::pair<float, float>> entries;
    for (const auto& p : gm.customerSpawnPose) entries.insert({p->transform().position().x, p->transform().position().z});
    gm.JustOpenStore();
    for (GameObject* go : [&] {
             std::vector<GameObject*> all;
             for (const auto& p : gm.customersObjectPooling) all.push_back(p.get());
             return all;
         }()) {
        // Spoils the money and the state of each pooled customer first, so the 500 and the Shoping
        // state found below must have been set by the spawn.
        npc(*go)._money = 0;
        npc(*go).customerState = NpcCustomer::CustomerState::Leave;
    }
    for (int i = 0; i < 8; ++i) {
        gm.CustomersPull();
        ASSERT_EQ(gm.customers.size(), std::size_t(i + 1));
        GameObject& next = *gm.customers.back();
        EXPECT_FALSE(inPool(next));
        EXPECT_TRUE(next.activeSelf());
        EXPECT_EQ(npc(next)._money, 500.f);
        EXPECT_EQ(npc(next).customerState, NpcCustomer::CustomerState::Shoping);
        const Vector3 p = next.transform().position();
        EXPECT_TRUE(entries.count({p.x, p.z})) << "at an entry point";
    }
}

// Expected picks run from the first entry to the last but one, so a pool of 5 gives entries 0 to
// 3. A pool of 1 is the exception and gives its single entry.
TEST(CustomerPoolTest, ASpawnNeverTakesTheLastOfThePoolWhileOthersWait) {
    StoreSim s;
    s.run("frames 1");
    GameManager& gm = hub();
    std::vector<GameObject*> all;
    // Keeps the original order, so a customer's index in this list is also its index in the pool
    // rebuilt for each trial.
    for (const auto& p : gm.customersObjectPooling) all.push_back(p.get());
    gm.JustOpenStore();
    struct Case {
        std::size_t poolSize;
        std::set<std::size_t> picked;  // the entries a spawn may take
    };
    const Case cases[] = {{1, {0}}, {2, {0}}, {3, {0, 1}}, {5, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        std::set<std::size_t> seen;
        // The pick varies, so it is repeated and the results collected. With four equal choices,
        // the chance that 60 trials miss one is well under one in a million.
        for (int trial = 0; trial < 60; ++trial) {
            // Undoes the previous trial by hand: all customers off, the store empty, and the pool
            // cut to the first entries.
            for (GameObject* go : all) go->SetActive(false);
            gm.customers.clear();
            gm.customersObjectPooling.assign(all.begin(), all.begin() + long(c.poolSize));
            gm.CustomersPull();
            ASSERT_EQ(gm.customers.size(), 1u) << "pool of " << c.poolSize;
            const auto at = std::find(all.begin(), all.end(), gm.customers[0].get()) - all.begin();
            seen.insert(std::size_t(at));
        }
        EXPECT_EQ(seen, c.picked) << "pool of " << c.poolSize;
    }
    // The last trial left one customer in the store, so a size of 1 afterwards means that nobody
    // was added.
    gm.customersObjectPooling.clear();
    gm.CustomersPull();
    EXPECT_EQ(gm.customers.size(), 1u) << "an empty pool spawns nobody";
}

TEST(CustomerPoolTest, AReturnedCustomerIsSwitchedOffOutOfTheStoreAndInThePoolOnce) {
    StoreSim s;
    s.run("frames 1");
    GameManager& gm = hub();
    gm.JustOpenStore();
    gm.CustomersPull();
    gm.CustomersPull();
    ASSERT_EQ(gm.customers.size(), 2u);
    GameObject& first = *gm.customers[0];
    gm.CustomersPush(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(inStore(first));
    EXPECT_EQ(gm.customersObjectPooling.back().get(), &first) << "at the end of the pool";
    // Returning the same customer twice must change nothing. A second pool entry would let one
    // object be spawned twice, and the total of ten would no longer hold.
    gm.CustomersPush(first);
    EXPECT_EQ(std::count_if(gm.customersObjectPooling.begin(), gm.customersObjectPooling.end(),
                            [&](const Ref<GameObject>& p) { return p.get() == &first; }),
              1);
    EXPECT_EQ(gm.customers.size() + gm.customersObjectPooling.size(), 10u) << "every customer once";
    EXPECT_FALSE(s.shown("dayEndSummryPanel")) << "one customer is still inside";
}

// Runs in two stages: up to the day's end with customers still inside, then until the store is
// empty. Stocked shelves give the customers something to carry to the queue, so that some are left
// when the day ends.
TEST(CustomerDayTest, After22NobodyComesInAndTheDayEndsOnlyWhenTheLastCustomerIsGone) {
    StoreSim s;
    std::vector<ShelfStock> shelves;
    for (int id : kDryA) shelves.push_back({id, "Chips", 12});
    for (int id : kDryB) shelves.push_back({id, "Cola", 12});
    stock(s, shelves);
    s.run("call GameManager.JustOpenStore");
    s.run("call GameManager.SetClockHours 21");
    std::size_t spawnsAt21 = 0, spawnsAfter = 0;
    std::size_t pooled = hub().customersObjectPooling.size();
    ASSERT_TRUE(runUntil(s, [&] {
        const std::size_t now = hub().customersObjectPooling.size();
        // Sorts each spawn by the clock and the day-end flag at the time it is seen. spawnsAfter
        // keeps counting in the second stage, so its zero covers both.
        if (now < pooled) ++(hub().clockHours < 22 && !hub().dayEnded ? spawnsAt21 : spawnsAfter);
        pooled = now;
        return hub().dayEnded;
    }, 20));
    EXPECT_GE(spawnsAt21, 4u) << "hour 21 still brings customers";
    ASSERT_FALSE(hub().customers.empty());
    EXPECT_TRUE(s.shown("dayEndPanel"));
    EXPECT_FALSE(s.shown("dayEndSummryPanel")) << "customers are still inside";

    // Customers holding products go on shopping and queue; the stand-in cashier sends each
    // one out once it stands at the head of the queue.
    bool summaryEarly = false;
    ASSERT_TRUE(runUntil(s, [&] {
        const std::size_t now = hub().customersObjectPooling.size();
        if (now < pooled) ++spawnsAfter;
        pooled = now;
        // Without this the queue would not move and the wait would run out.
        serveHead();
        // Remembers a summary seen on any check while someone was still inside; looking only at
        // the end would miss one that opened too soon.
        if (!hub().customers.empty() && s.shown("dayEndSummryPanel")) summaryEarly = true;
        return hub().customers.empty();
    }, 300));
    EXPECT_EQ(spawnsAfter, 0u) << "nobody comes in after 22";
    EXPECT_FALSE(summaryEarly);
    // One more frame lets the summary open after the last customer has left.
    s.sim.frames(1);
    EXPECT_TRUE(s.shown("dayEndSummryPanel")) << "the last one out opens the summary";
    EXPECT_EQ(hub().customersObjectPooling.size(), 10u);
}

// Uses the morning and an early closing to show that the summary depends on the last customer
// leaving, not on the hour or the day's end. The shelves are empty, so both shoppers give up
// without queueing.
TEST(CustomerDayTest, TheLastCustomerOutOpensTheSummaryAtAnyHour) {
    StoreSim s;
    s.run("frames 1");
    s.run("call GameManager.SetClockHours 10");
    s.run("call GameManager.JustOpenStore");
    ASSERT_TRUE(runUntil(s, [&] { return hub().customers.size() == 2; }, 10));
    // Closing stops further spawns; otherwise new customers could keep the store from emptying.
    s.run("call GameManager.ManuallOpenStore");  // closed with the HUD button: they stay and shop
    for (const auto& c : hub().customers) EXPECT_EQ(npc(*c).customerState, NpcCustomer::CustomerState::Shoping);
    ASSERT_TRUE(runUntil(s, [&] { return hub().customers.empty(); }, 120)) << "they find nothing and leave";
    EXPECT_TRUE(s.shown("dayEndSummryPanel"));
    EXPECT_LT(hub().clockHours, 22.f);
    EXPECT_EQ(s.run("call GameManager.IsDayEnded"), "false") << "long before the day's end";
}

// Sets up three cases: a customer with a product, one in the queue with none, and one still
// looking around with none. What a customer holds decides who is sent away, not whether it is
// queueing.
TEST(StoreClosingTest, ClosingAtTheBoardSendsAwayOnlyTheCustomersHoldingNothing) {
    StoreSim s;
    s.run("frames 1");
    GameManager& gm = hub();
    gm.JustOpenStore();
    gm.CustomersPull();
    gm.CustomersPull();
    gm.CustomersPull();
    s.sim.frames(1);
    ASSERT_EQ(gm.customers.size(), 3u);
    NpcCustomer& holding = npc(*gm.customers[0]);
    NpcCustomer& queuedEmpty = npc(*gm.customers[1]);
    NpcCustomer& browsing = npc(*gm.customers[2]);
    GameObject& bread = storetest::product(s.sim.engine(), "Bread");
    bread.SetActive(false);
    // An entry in boughtProducts is what makes this customer count as holding something.
    holding.boughtProducts.emplace_back(bread);
    queuedEmpty.GotoCashier();  // its products all scanned: it holds nothing
    // Copied before closing, so that the check below shows the shopper keeps its old destination.
    const Vector3 kept = holding.target;

    storetest::interactable(s.sim.engine(), "StoreBoard").CloseTheStore();
    EXPECT_EQ(holding.customerState, NpcCustomer::CustomerState::Shoping);
    EXPECT_EQ(holding.target, kept);
    for (NpcCustomer* c : {&queuedEmpty, &browsing}) {
        EXPECT_EQ(c->customerState, NpcCustomer::CustomerState::Leave);
        // Leaving customers head for the same point, whether they came from the queue or from the
        // shelves.
        EXPECT_EQ(c->target, gm.KillNPC());
    }
    // The queued customer must also be taken off the desk's list, or it would keep its place in
    // the queue after leaving.
    EXPECT_TRUE(desk().customersDesk.empty()) << "sent away from the queue";
}
