// Paying and reacting: the cash or card held out and handed over, the bubbles and their hiding
// 2 s later, the door chime on every other passage, and the waypoint walker.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/CustomerKit.h"
#include "customers/NPCShopEntered.h"
#include "customers/NPCWaypointWalker.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Highlight.h"
#include "world/CreditCard.h"
#include "world/Money.h"

using namespace eng;
using namespace custtest;

namespace {

// The pool must hold a customer, since front() is taken unchecked; callers run a frame first.
NpcCustomer& inStoreCustomer(StoreSim& s) {
    GameObject& go = *hub().customersObjectPooling.front();
    return sendIn(s, go);
}

bool highlighted(const GameObject& o) { return o.GetComponent<Highlight>()->highlighted(); }

// Skips the first line of the report and returns each later one as an entry: "h\nab\nc" gives
// {"ab", "c"}, and a report without a line break gives an empty list. A trailing line break would
// add an empty last entry. Tests also call it just to drop the sounds played so far.
std::vector<std::string> clipsPlayed(StoreSim& s) {
    std::string all = s.run("sounds");
    std::vector<std::string> lines;
    std::size_t at = all.find('\n');
    while (at != std::string::npos) {
        const std::size_t next = all.find('\n', at + 1);
        // The length leaves out both line breaks: with breaks at 1 and 4 it is 4 - 1 - 1 = 2
        // characters. The last line has no break after it and runs to the end.
        lines.push_back(all.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return lines;
}

}  // namespace

TEST(PaymentTest, TheCashOrTheCardIsHeldOutAndHandedOver) {
    StoreSim s;
    s.run("frames 1");
    NpcCustomer& c = inStoreCustomer(s);
    ASSERT_EQ(c.methodPayemet.size(), 2u);
    EXPECT_TRUE(c.methodPayemet[0]->GetComponent<Money>());
    EXPECT_TRUE(c.methodPayemet[1]->GetComponent<CreditCard>());
    GameObject& card = *hub().dummyDebitCard;
    std::set<int> seen;
    // The pick is random, so no single trial can expect cash or card. The loop stops as soon as
    // both have come up, and 40 trials are the limit.
    for (int trial = 0; trial < 40 && seen.size() < 2; ++trial) {
        // Both offers and the desk card are switched off again, so what is active below comes from
        // this trial and not from an earlier one.
        for (const auto& p : c.methodPayemet) p->SetActive(false);
        card.SetActive(false);
        c.Pay();
        const int no = c.paymentMethodNo;
        seen.insert(no);
        GameObject& offered = *c.methodPayemet[std::size_t(no)];
        // 1 - no swaps 0 and 1, which works only because the size was asserted to be 2.
        GameObject& other = *c.methodPayemet[std::size_t(1 - no)];
        EXPECT_TRUE(offered.activeSelf());
        EXPECT_FALSE(other.activeSelf());
        EXPECT_TRUE(highlighted(offered));
        EXPECT_TRUE(c.anim->GetBool("HandMoney"));

        c.UnPay();
        EXPECT_FALSE(c.anim->GetBool("HandMoney"));
        EXPECT_FALSE(highlighted(offered));
        EXPECT_EQ(card.activeSelf(), no == 1) << "only a card lies on the desk afterwards";
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1})) << "cash and card both come up";
}

TEST(ReactionTest, EachBubbleShowsAndEveryBubbleIsGoneTwoSecondsLater) {
    StoreSim s;
    s.run("frames 1");
    NpcCustomer& c = inStoreCustomer(s);
    ASSERT_EQ(c.happyEmojies.size(), 2u);
    // The order matters: the cases below pick their allowed bubbles by position, 0 normal, 1 and 2
    // happy, 3 angry.
    std::vector<GameObject*> all{c.normalEmoji.get(), c.happyEmojies[0].get(), c.happyEmojies[1].get(), c.angryEmoji.get()};
    auto shownOnes = [&] {
        std::set<GameObject*> on;
        for (GameObject* b : all)
            if (b->activeSelf()) on.insert(b);
        return on;
    };
    EXPECT_TRUE(shownOnes().empty()) << "hidden at creation";
    // The set holds the bubbles a call is allowed to show. More than one entry marks a random
    // pick.
    struct Case {
        const char* name;
        void (NpcCustomer::*show)();
        std::set<GameObject*> may;
    };
    const Case cases[] = {{"normal", &NpcCustomer::ShowNormalEmoji, {all[0]}},
                          {"happy", &NpcCustomer::ShowHappyEmoji, {all[1], all[2]}},
                          {"angry", &NpcCustomer::ShowAngryEmoji, {all[3]}}};
    std::set<GameObject*> happySeen;
    for (const Case& k : cases) {
        // The happy case runs 20 times so that both faces get a chance to appear; the other two
        // have a single possible result and run once.
        for (int trial = 0; trial < (k.may.size() > 1 ? 20 : 1); ++trial) {
            (c.*k.show)();
            const auto on = shownOnes();
            ASSERT_EQ(on.size(), 1u) << k.name;
            EXPECT_TRUE(k.may.count(*on.begin())) << k.name;
            if (k.may.size() > 1) happySeen.insert(*on.begin());
            // 1.9 s and then 0.15 s put the checks at 1.9 s and 2.05 s, on either side of the 2 s
            // limit with a little room for whole frames.
            s.advance(1.9);
            EXPECT_EQ(shownOnes().size(), 1u) << k.name << " still up before 2 s";
            s.advance(0.15);
            EXPECT_TRUE(shownOnes().empty()) << k.name << " gone after 2 s";
        }
    }
    EXPECT_EQ(happySeen.size(), 2u) << "either happy face";

    // The first request hides them all, also one shown since.
    c.ShowNormalEmoji();
    s.advance(1);
    c.ShowAngryEmoji();
    // This is 2.05 s after the normal bubble but only 1.05 s after the angry one, so it is the
    // first request's hiding that takes the angry bubble down.
    s.advance(1.05);
    EXPECT_TRUE(shownOnes().empty());
}

TEST(EntranceTest, TheDoorChimesOnEveryOtherPassageThroughTheEntrance) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    GameObject& zone = *e.FindWithTag("ShopEnterance");
    Collider& entrance = *zone.GetComponent<Collider>();
    ASSERT_TRUE(entrance.isTrigger);
    GameObject& other = e.CreateGameObject("OtherZone");
    other.transform().setPosition({40, 0, 40});
    Collider& elsewhere = other.AddComponent<BoxCollider>();
    // The zones passed in turn, and whether each passage chimed.
    struct Case {
        std::vector<Collider*> zones;
        std::vector<bool> chimes;
    };
    // Another zone is silent and also arms the chime again: entrance, elsewhere, entrance chimes
    // on the third passage, where three entrances in a row chime on the third only because the
    // second was silent. Passing elsewhere first does not use up the chime.
    const Case cases[] = {
        {{&entrance}, {true}},
        {{&entrance, &entrance}, {true, false}},
        {{&entrance, &entrance, &entrance}, {true, false, true}},
        {{&entrance, &elsewhere, &entrance}, {true, false, true}},
        {{&elsewhere, &entrance}, {false, true}},
    };
    for (const Case& k : cases) {
        // Each case gets a new walker, because the component remembers its last passage in played.
        NPCShopEntered& bell = e.CreateGameObject("Walker").AddComponent<NPCShopEntered>();
        // Sounds left from earlier steps would break the check for exactly one clip.
        clipsPlayed(s);
        for (std::size_t i = 0; i < k.zones.size(); ++i) {
            bell.OnTriggerEnter(*k.zones[i]);
            const auto clips = clipsPlayed(s);
            const bool chimed = clips.size() == 1 && clips[0] == "customerShopEnter";
            EXPECT_EQ(chimed, k.chimes[i]) << "passage " << i << " of case with " << k.zones.size();
        }
    }

    // A real customer walking in chimes once; walking out again does not.
    clipsPlayed(s);
    NpcCustomer& c = inStoreCustomer(s);
    // The entrance is passed on the way in before z exceeds 1, and again on the way out before z
    // falls below -1.5.
    ASSERT_TRUE(runUntil(s, [&] { return c.transform().position().z > 1; }, 20));
    const auto in = clipsPlayed(s);
    // The clip is counted by name here, so other sounds of the running store do not matter.
    EXPECT_EQ(std::count(in.begin(), in.end(), "customerShopEnter"), 1);
    EXPECT_TRUE(c.gameObject().GetComponent<NPCShopEntered>()->played);
    c.Leave();
    ASSERT_TRUE(runUntil(s, [&] { return c.transform().position().z < -1.5f; }, 20));
    const auto out = clipsPlayed(s);
    EXPECT_EQ(std::count(out.begin(), out.end(), "customerShopEnter"), 0);
}

TEST(WaypointWalkerTest, WalksTheListBackAndForthTurningAtBothEnds) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    std::vector<Ref<GameObject>> points;
    const Vector3 at[] = {{0, 0, 30}, {4, 0, 30}, {4, 0, 34}};
    for (int i = 0; i < 3; ++i) {
        GameObject& p = e.CreateGameObject("Waypoint" + std::to_string(i));
        p.transform().setPosition(at[i]);
        points.emplace_back(p);
    }
    GameObject& go = e.CreateGameObject("Patrol");
    go.transform().setPosition({0, 0, 30});
    auto& walker = go.AddComponent<NPCWaypointWalker>();
    walker.waypoints = points;
    // The list starts with the current index and grows only when the index changes, so frames
    // spent walking add nothing. If the walker stalls, the list stays short and the comparison
    // fails.
    std::vector<int> order{walker.currentWaypointIndex};
    runUntil(s, [&] {
        if (walker.currentWaypointIndex != order.back()) order.push_back(walker.currentWaypointIndex);
        return order.size() >= 7;
    }, 30);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));

    // 3.5 units a second along the way to the next point.
    walker.currentWaypointIndex = 2;
    // Set on point 1 and heading for point 2, the walker has a straight leg along z. Half a second
    // covers 1.75 of its 4 units, so no turn at the end disturbs the measurement.
    walker.movingForward = true;
    go.transform().setPosition({4, 0, 30});
    s.advance(0.5);
    const Vector3 p = go.transform().position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    // The tolerance is slightly more than one frame's step, 3.5 / 60 = 0.058.
    EXPECT_NEAR(p.z, 30 + 3.5 * 0.5, 0.07);
    const Vector3 f = go.transform().forward();
    EXPECT_GT(f.z, 0) << "turning towards the point";
}
