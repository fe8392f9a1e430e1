// Where the customers' behaviour is made safe: picks from a range of one, a customer going back
// to the pool in the middle of its step, a customer coming back from the pool, racks and shelves
// that are not there, and the exit zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CustomerKit.h"
#include "support/StoreObjects.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Highlight.h"

using namespace eng;
using namespace custtest;

TEST(CustomerMendTest, APickFromARangeOfOneGivesItsOnlyEntry) {
    StoreSim s;
    s.run("frames 1");
    GameManager& gm = hub();
    GameObject& only = *gm.customersObjectPooling[3];
    NpcCustomer& c = sendIn(s, only);
    EXPECT_TRUE(only.activeSelf()) << "the one customer of a pool of one goes in";

    // One happy bubble, one payment, one rack: each is the pick every time.
    GameObject& happy = *c.happyEmojies[1];
    c.happyEmojies = {Ref<GameObject>(happy)};
    GameObject& card = *c.methodPayemet[1];
    c.methodPayemet = {Ref<GameObject>(card)};
    gm.shelfes.resize(1);
    for (int trial = 0; trial < 10; ++trial) {
        c.ShowHappyEmoji();
        EXPECT_TRUE(happy.activeSelf());
        c.HideEmojies();
        c.Pay();
        EXPECT_EQ(c.paymentMethodNo, 0);
        EXPECT_TRUE(card.activeSelf());
        c.ShelfIndex = 5;
        c.ResetDistination();
        EXPECT_EQ(c.ShelfIndex, 0);
    }
}

TEST(CustomerMendTest, ACustomerBackInThePoolDoesNothingMoreThatFrame) {
    StoreSim s;
    stock(s, {{kDryA[0], "Chips", 12}});
    s.sim.engine().Find("ExitZone")->SetActive(false);  // only the customer's own exit check
    GameObject& go = *hub().customersObjectPooling[0];
    NpcCustomer& c = sendIn(s, go);
    const Vector3 exit = hub().KillNPC();
    // On the exit point, standing on its target, its grab due, wanting what it holds: a step
    // that went on would take a product and queue at the desk.
    go.transform().setPosition(exit);
    c.target = exit;
    c.timer = 5;
    c.numberProductToBuy = 1;
    c.animState = NpcCustomer::AnimState::Walk;
    c.anim->SetFloat("Speed", 7);
    c.targetShelf = hub().shelfes[0]->shelfList[0];
    const Vector3 destination = c.navAgent->destination();
    s.sim.frames(1);

    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(inPool(go));
    EXPECT_TRUE(c.boughtProducts.empty()) << "no grab";
    EXPECT_FALSE(queued(go)) << "no desk";
    EXPECT_EQ(c.anim->GetFloat("Speed"), 7.f) << "no animator";
    EXPECT_EQ(c.navAgent->destination(), destination) << "no agent";
    EXPECT_EQ(c.timer, 5.f);
    EXPECT_EQ(s.run("pref int " + std::to_string(kDryA[0]) + "Count"), "12");
}

TEST(CustomerMendTest, ACustomerBackFromThePoolStartsClean) {
    StoreSim s;
    s.run("frames 1");
    GameObject& go = *hub().customersObjectPooling[0];
    NpcCustomer& c = sendIn(s, go);
    // Sent back mid-payment, bubble up, holding an unscanned product.
    c.Pay();
    c.ShowAngryEmoji();
    GameObject& milk = storetest::product(s.sim.engine(), "Milk");
    milk.SetActive(false);
    const Ref<GameObject> milkRef(milk);
    c.boughtProducts.emplace_back(milk);
    hub().CustomersPush(go);
    hub().JustOpenStore();
    hub().CustomersPull();
    ASSERT_TRUE(go.activeSelf());
    for (const auto& p : c.methodPayemet) {
        EXPECT_FALSE(p->activeSelf()) << p->name;
        EXPECT_FALSE(p->GetComponent<Highlight>()->highlighted()) << p->name;
    }
    for (const auto& b : {c.normalEmoji, c.happyEmojies[0], c.happyEmojies[1], c.angryEmoji})
        EXPECT_FALSE(b->activeSelf()) << b->name;
    EXPECT_FALSE(c.anim->GetBool("HandMoney"));
    EXPECT_TRUE(c.boughtProducts.empty());
    s.sim.frames(1);
    EXPECT_FALSE(milkRef) << "nobody else has it: it goes";
    EXPECT_FALSE(c.anim->GetBool("HandMoney"));
}

TEST(CustomerMendTest, AMissingRackOrShelfCountsAsEmptyAndTheCustomerMovesOn) {
    // Each case breaks the racks of the visit in one way; the customer must still try them all
    // and walk out.
    struct Case {
        const char* name;
        void (*breakRacks)(Engine&);
    };
    const Case cases[] = {
        {"a rack without shelves", [](Engine&) { hub().shelfes[0]->shelfList.clear(); }},
        {"a missing shelf entry", [](Engine&) { hub().shelfes[0]->shelfList[0] = nullptr; }},
        {"a destroyed shelf", [](Engine& e) { e.Destroy(&hub().shelfes[0]->shelfList[0]->gameObject()); }},
        {"a missing rack", [](Engine&) { hub().shelfes.insert(hub().shelfes.begin(), nullptr); }},
        {"a rack without standing points", [](Engine&) { hub().shelfes[1]->shelfPositions.clear(); }},
    };
    for (const Case& k : cases) {
        StoreSim s;
        s.run("frames 1");
        k.breakRacks(s.sim.engine());
        s.sim.frames(1);
        GameObject& go = *hub().customersObjectPooling[0];
        NpcCustomer& c = sendIn(s, go, [](NpcCustomer& n) { n.ShelfIndex = 0; });
        EXPECT_TRUE(runUntil(s, [&] { return c.customerState == NpcCustomer::CustomerState::Leave; }, 60)) << k.name;
        EXPECT_TRUE(runUntil(s, [&] { return !go.activeSelf(); }, 60)) << k.name << ": out of the store";
        EXPECT_TRUE(inPool(go)) << k.name;
    }
}

TEST(CustomerMendTest, TheExitZoneReturnsTheCustomerThatWalkedIntoIt) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    GameObject* zone = e.Find("ExitZone");
    ASSERT_TRUE(zone);
    GameObject& go = *hub().customersObjectPooling[0];
    NpcCustomer& c = sendIn(s, go);
    // Into the zone, off the exit point itself, so only the zone can take it back.
    const Vector3 inside = hub().KillNPC() + Vector3(0.3f, 0, 0.2f);
    c.navAgent->Warp(inside);
    c.target = inside;
    s.sim.frames(2);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(inPool(go));
    EXPECT_FALSE(inStore(go));
    EXPECT_TRUE(zone->activeSelf()) << "the zone stays";
    for (const auto& p : hub().customersObjectPooling) EXPECT_NE(p.get(), zone);
    EXPECT_EQ(hub().customersObjectPooling.size(), 1u) << "the one customer sent in, once";
}
