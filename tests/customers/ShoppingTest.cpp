// A customer's visit: the walk to its rack, a grab every 2 s of standing, the shelves tried one
// per grab and the racks in list order, joining the queue, leaving and the wanted count.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/CustomerKit.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

using namespace eng;
using namespace custtest;

namespace {

GameObject& customer(Engine& e, int i) {
    GameObject* go = nullptr;
    for (auto& o : e.objects())
        if (o->alive() && o->name == "Customer" + std::to_string(i)) go = o.get();
    if (!go) throw std::runtime_error("no customer " + std::to_string(i));
    return *go;
}

std::string shelfName(const NpcCustomer& c) { return c.targetShelf ? c.targetShelf->gameObject().name : "none"; }

bool standsOn(const NpcCustomer& c, Vector3 p) {
    const Vector3 at = c.transform().position();
    return at.x == p.x && at.z == p.z;
}

}  // namespace

TEST(ShoppingTest, ACustomerWalksToItsRackAndTakesTheLastProductEveryTwoSecondsOfStanding) {
    StoreSim s;
    stock(s, {{kDryA[0], "Chips", 12}});
    Engine& e = s.sim.engine();
    NpcCustomer& c = sendIn(s, customer(e, 0), [](NpcCustomer& n) { n.ShelfIndex = 0; });
    c.numberProductToBuy = 3;
    InteractableObjects& shelf = *hub().shelfes[0]->shelfList[0];
    EXPECT_EQ(c.targetShelf.get(), &shelf);
    EXPECT_EQ(c.target, standPoint(0, 0)) << "a first visit goes to standing point 0";

    ASSERT_TRUE(runUntil(s, [&] { return standsOn(c, standPoint(0, 0)); }, 30)) << "it reaches its standing point";
    const long arrived = e.clock().frameCount;
    s.sim.frames(1);
    EXPECT_FALSE(c.isMoving);
    EXPECT_EQ(c.anim->GetFloat("Speed"), 4.f) << "the animation follows a frame behind";
    s.sim.frames(1);
    EXPECT_EQ(c.anim->GetFloat("Speed"), 0.f);

    // Each grab takes the shelf's last product, saves the shelf and plays the pick-up.
    std::vector<long> grabFrames;
    std::vector<GameObject*> expected;
    for (int n = 0; n < 3; ++n) expected.push_back(shelf.productPlacedShelf[shelf.productPlacedShelf.size() - 1 - n].get());
    runUntil(s, [&] {
        if (c.boughtProducts.size() > grabFrames.size()) {
            grabFrames.push_back(e.clock().frameCount);
            EXPECT_EQ(s.run("pref int " + std::to_string(kDryA[0]) + "Count"), std::to_string(12 - int(grabFrames.size())));
            EXPECT_TRUE(c.anim->IsInState("Pick Up Medium"));
        }
        return grabFrames.size() == 3;
    }, 10);
    ASSERT_EQ(grabFrames.size(), 3u);
    // The first grab comes on the first frame past 2 s of standing, and so does each next one
    // (the frame of a grab counts no time): 2 s and a frame or two apart.
    const long first = grabFrames[0] - arrived;
    EXPECT_GT(first, 120);
    EXPECT_LE(first, 122);
    EXPECT_EQ(grabFrames[1] - grabFrames[0], first);
    EXPECT_EQ(grabFrames[2] - grabFrames[1], first);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(c.boughtProducts[std::size_t(n)].get(), expected[std::size_t(n)]) << "the last product first";
        EXPECT_FALSE(c.boughtProducts[std::size_t(n)]->activeSelf()) << "taken products are hidden";
        EXPECT_EQ(c.boughtProducts[std::size_t(n)]->transform().parent(), &shelf.transform()) << "and stay under the shelf";
    }
    EXPECT_EQ(shelf.productPlacedShelf.size(), 9u);

    // Holding what it came for, it queues and walks to the first place.
    EXPECT_EQ(c.customerState, NpcCustomer::CustomerState::CheckOut);
    EXPECT_TRUE(queued(c.gameObject()));
    const Vector3 place = desk().customerPlaceHolderDesk[0]->transform().position();
    ASSERT_TRUE(runUntil(s, [&] { return c.target == place && c.IsArrived(); }, 30));
    s.sim.frames(1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(c.boughtProducts[i]->activeSelf()) << "laid out on the desk";
}

TEST(ShoppingTest, RacksAreTriedInListOrderFromTheStartingRackOneShelfPerGrab) {
    // Three racks; all empty but the first shelf of the third, which holds 2. The customer starts
    // at rack 1 wanting 3: shelf 0 of rack 0 first, then rack 1 shelf by shelf, a walk to rack 2,
    // a grab to move on to its first shelf, two products, the rest of rack 2, the queue.
    StoreSim s;
    stock(s, {{kGrocery[0], "Coffee", 2}}, {{"ShelfUnlocked0", 1}});
    Engine& e = s.sim.engine();
    s.advance(6);
    ASSERT_EQ(hub().shelfes.size(), 3u) << "the unlocked rack joins the visits";
    s.run("call GameManager.SetClockHours 9");

    NpcCustomer& c = sendIn(s, customer(e, 1), [](NpcCustomer& n) { n.ShelfIndex = 1; });
    c.numberProductToBuy = 3;
    std::vector<std::string> shelves{shelfName(c)};
    std::vector<Vector3> targets{c.target};
    std::vector<std::size_t> held{0};
    const Vector3 place = desk().customerPlaceHolderDesk[0]->transform().position();
    runUntil(s, [&] {
        if (shelfName(c) != shelves.back()) shelves.push_back(shelfName(c));
        if (c.target != targets.back()) targets.push_back(c.target);
        if (c.boughtProducts.size() != held.back()) held.push_back(c.boughtProducts.size());
        return c.IsArrived() && c.target == place;
    }, 120);

    const std::vector<std::string> expectShelves = {
        "RackDryAShelf0",     "RackDryBShelf0",     "RackDryBShelf1",     "RackDryBShelf2",     "RackDryBShelf3",
        "GroceryRackShelf0", "GroceryRackShelf1", "GroceryRackShelf2", "GroceryRackShelf3"};
    EXPECT_EQ(shelves, expectShelves);
    EXPECT_EQ(held, (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_GE(targets.size(), 3u);
    EXPECT_EQ(targets[0], standPoint(1, 0));
    EXPECT_EQ(targets[1], standPoint(2, 0));
    EXPECT_EQ(targets[2], place);
    EXPECT_EQ(targets.size(), 3u);
    for (const Vector3& t : targets) EXPECT_NE(t, standPoint(0, 0)) << "rack 0 is never walked to";
    EXPECT_EQ(c.customerState, NpcCustomer::CustomerState::CheckOut);
    EXPECT_TRUE(queued(c.gameObject()));
    EXPECT_EQ(s.run("pref int " + std::to_string(kGrocery[0]) + "Count"), "0");
}

TEST(ShoppingTest, WithEveryShelfEmptyACustomerTriesThemAllAndWalksOutWithoutQueueing) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    GameObject& go = customer(e, 2);
    NpcCustomer& c = sendIn(s, go, [](NpcCustomer& n) { n.ShelfIndex = 0; });
    bool everQueued = false;
    ASSERT_TRUE(runUntil(s, [&] {
        everQueued = everQueued || queued(go);
        return c.customerState == NpcCustomer::CustomerState::Leave;
    }, 60));
    EXPECT_EQ(c.ShelfIndex, 2) << "past the last rack";
    EXPECT_EQ(shelfName(c), "RackDryBShelf3") << "the last shelf tried";
    EXPECT_EQ(c.target, hub().KillNPC());
    ASSERT_TRUE(runUntil(s, [&] { return !go.activeSelf(); }, 60)) << "it reaches the exit";
    EXPECT_FALSE(everQueued);
    EXPECT_TRUE(desk().customersDesk.empty());
    EXPECT_TRUE(inPool(go));
    EXPECT_FALSE(inStore(go));
}

TEST(ShoppingTest, AReturningCustomerWantsAsManyAsOnItsFirstVisitAndStartsAtPointZeroOrOne) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    GameObject& go = customer(e, 3);
    NpcCustomer& c = sendIn(s, go);
    const float wanted = c.numberProductToBuy;
    EXPECT_TRUE(wanted == 1 || wanted == 2 || wanted == 3) << wanted;
    EXPECT_EQ(c.target, standPoint(c.ShelfIndex, 0)) << "the first visit always goes to point 0";

    int atPoint[2] = {0, 0};
    for (int visit = 0; visit < 40; ++visit) {
        hub().CustomersPush(go);
        hub().JustOpenStore();  // the last one out closed the day's summary over the store
        hub().CustomersPull();
        s.sim.frames(1);
        EXPECT_EQ(c.numberProductToBuy, wanted) << "visit " << visit;
        const bool zero = c.target == standPoint(c.ShelfIndex, 0), one = c.target == standPoint(c.ShelfIndex, 1);
        EXPECT_TRUE(zero || one) << "visit " << visit;
        ++atPoint[one ? 1 : 0];
    }
    EXPECT_GT(atPoint[0], 5);
    EXPECT_GT(atPoint[1], 5);
}

TEST(ShoppingTest, TheWantedCountIsOneTwoOrThreeDrawnPerCustomer) {
    StoreSim s;
    s.run("frames 1");
    s.run("call GameManager.JustOpenStore");
    s.advance(25);  // every customer is out of the pool once
    std::set<float> seen;
    for (const auto& go : hub().customers) {
        const float n = npc(*go).numberProductToBuy;
        EXPECT_TRUE(n == 1 || n == 2 || n == 3) << n;
        seen.insert(n);
    }
    EXPECT_GE(hub().customers.size(), 8u);
    EXPECT_GE(seen.size(), 2u);
}

TEST(QueueTest, CustomersQueueInTheOrderTheyJoinAndMoveUpWhenTheHeadLeaves) {
    StoreSim s;
    std::vector<ShelfStock> shelves;
    for (int id : kDryA) shelves.push_back({id, "Chips", 12});
    for (int id : kDryB) shelves.push_back({id, "Cola", 12});
    stock(s, shelves);
    s.run("call GameManager.SetClockHours 9");
    s.run("call GameManager.JustOpenStore");
    std::vector<GameObject*> order;
    auto record = [&] {
        for (const auto& c : desk().customersDesk)
            if (std::find(order.begin(), order.end(), c.get()) == order.end()) order.push_back(c.get());
    };
    ASSERT_TRUE(runUntil(s, [&] {
        record();
        return order.size() >= 4;
    }, 120));
    hub().ManuallOpenStore();  // closed: no more come in, and nobody is sent away
    ASSERT_TRUE(runUntil(s, [&] {
        record();
        // Every queued customer stands exactly on its place.
        for (std::size_t i = 0; i < desk().customersDesk.size(); ++i)
            if (!npc(*desk().customersDesk[i]).IsArrived()) return false;
        return desk().customersDesk.size() >= 4;
    }, 60));
    for (std::size_t i = 0; i < desk().customersDesk.size(); ++i) {
        GameObject& c = *desk().customersDesk[i];
        EXPECT_EQ(&c, order[i]) << "joined " << i << "th";
        const Vector3 p = c.transform().position(), place = desk().customerPlaceHolderDesk[i]->transform().position();
        EXPECT_EQ(p.x, place.x) << i;
        EXPECT_EQ(p.z, place.z) << i;
    }
    GameObject& second = *desk().customersDesk[1];
    npc(*desk().customersDesk[0]).Leave();
    ASSERT_TRUE(runUntil(s, [&] { return npc(second).IsArrived() && npc(second).target == desk().customerPlaceHolderDesk[0]->transform().position(); }, 20))
        << "the second moves up to the first place";
}
