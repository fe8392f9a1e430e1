// The authored customers: the pool and what each customer carries, the entry and exit points
// and zones, the payment held out where a tap from the desk meets it first, and every place a
// customer is sent reachable on the walkable floor.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/BuiltStore.h"
#include "content/Game.h"
#include "core/GameManager.h"
#include "customers/KillNPC.h"
#include "customers/NPCShopEntered.h"
#include "customers/NpcCustomer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Highlight.h"
#include "platform/render/SpriteRenderer.h"
#include "world/CreditCard.h"
#include "world/InteractableObjects.h"
#include "world/Money.h"
#include "world/ShelfManager.h"

using namespace eng;
using Gender = NpcCustomer::GenderType;

namespace {

// The store as built, before its first frame.
using Store = storetest::BuiltStore;

// Gives the world position, not the one relative to the parent. The reference is dereferenced, so
// it must not be null.
Vector3 at(const Ref<GameObject>& o) { return o->transform().position(); }

}  // namespace

// Walks the whole pool and checks each customer's parts, gathering genders and bubble textures
// along the way for the totals at the end.
TEST(CustomerContentTest, TenCustomersMenAndWomenEachWithWhatItNeeds) {
    Store s;
    GameManager& gm = s.hub();
    ASSERT_GE(gm.customersObjectPooling.size(), 10u);
    EXPECT_TRUE(gm.customers.empty());
    EXPECT_LE(gm.customersObjectPooling.size(), gm.cashierInteractableScript->customerPlaceHolderDesk.size())
        << "everyone in the store at once finds a queue place";
    std::map<Gender, int> genders;
    // Collects textures over all customers, while the set named own further down starts afresh for
    // each one.
    std::set<const Texture2D*> pictures;
    for (const auto& go : gm.customersObjectPooling) {
        const std::string& name = go->name;
        EXPECT_FALSE(go->activeSelf()) << name << " waits switched off";
        EXPECT_EQ(go->tag, "NPC") << name;
        EXPECT_EQ(go->layer, LayerMask::NameToLayer("NPC")) << name;
        EXPECT_EQ(go->transform().parent(), nullptr) << "the agent moves a root object: " << name;
        const NpcCustomer* c = go->GetComponent<NpcCustomer>();
        ASSERT_TRUE(c) << name;
        ++genders[c->genderType];
        EXPECT_TRUE(go->GetComponent<NavMeshAgent>()) << name;
        EXPECT_TRUE(go->GetComponent<NPCShopEntered>()) << name;
        EXPECT_TRUE(go->GetComponent<FigureRenderer>()) << name;

        // Seen by the trigger zones: a solid collider on a kinematic body.
        const Collider* body = go->GetComponent<Collider>();
        ASSERT_TRUE(body) << name;
        EXPECT_FALSE(body->isTrigger) << name;
        const Rigidbody* rb = go->GetComponent<Rigidbody>();
        ASSERT_TRUE(rb) << name;
        EXPECT_TRUE(rb->isKinematic) << name;

        ASSERT_TRUE(c->anim) << name;
        // The script's animator must be the one on the same object, or it would drive some other
        // figure.
        EXPECT_EQ(c->anim.get(), go->GetComponent<Animator>()) << name;
        const AnimatorController* ctl = c->anim->runtimeAnimatorController.get();
        ASSERT_TRUE(ctl) << name;
        const int speed = ctl->FindParameter("Speed"), hand = ctl->FindParameter("HandMoney");
        // FindParameter gives an index that is negative when the name is missing, so both must be
        // asserted before they index the parameter list below.
        ASSERT_GE(speed, 0) << name;
        ASSERT_GE(hand, 0) << name;
        EXPECT_EQ(ctl->parameters[std::size_t(speed)].type, AnimatorParameterType::Float);
        EXPECT_EQ(ctl->parameters[std::size_t(hand)].type, AnimatorParameterType::Bool);
        EXPECT_GE(ctl->FindState("Pick Up Medium"), 0) << name;

        // One normal, two happy and one angry bubble, each a picture of its own, all hidden.
        ASSERT_EQ(c->happyEmojies.size(), 2u) << name;
        const std::vector<Ref<GameObject>> bubbles{c->normalEmoji, c->happyEmojies[0], c->happyEmojies[1], c->angryEmoji};
        std::set<const Texture2D*> own;
        for (const auto& b : bubbles) {
            ASSERT_TRUE(b) << name;
            EXPECT_FALSE(b->activeSelf()) << name << " " << b->name;
            EXPECT_EQ(b->transform().parent(), &go->transform()) << name;
            EXPECT_GT(b->transform().localPosition().y, 1.9f) << "above the head: " << name;
            const SpriteRenderer* sr = b->GetComponent<SpriteRenderer>();
            ASSERT_TRUE(sr && sr->sprite) << name;
            EXPECT_TRUE(sr->faceCamera) << name;
            // Compares textures by address, so two bubbles sharing one texture count once and fail
            // the check for four.
            own.insert(sr->sprite->texture());
        }
        EXPECT_EQ(own.size(), 4u) << name;
        // Each customer has four different textures and the final total must also be four, so all
        // of them must use the same set.
        pictures.insert(own.begin(), own.end());

        // The cash first, the card second, hidden until a payment.
        ASSERT_EQ(c->methodPayemet.size(), 2u) << name;
        EXPECT_TRUE(c->methodPayemet[0]->GetComponent<Money>()) << name;
        EXPECT_TRUE(c->methodPayemet[1]->GetComponent<CreditCard>()) << name;
        for (const auto& p : c->methodPayemet) {
            EXPECT_FALSE(p->activeSelf()) << name;
            EXPECT_TRUE(p->GetComponent<Highlight>()) << name;
            EXPECT_TRUE(p->GetComponent<Collider>()) << "tappable: " << name;
        }
    }
    // Indexing the map creates a zero for a gender nobody has, so a missing one fails the check
    // cleanly.
    EXPECT_GE(genders[Gender::Male], 3);
    EXPECT_GE(genders[Gender::Female], 3);
    EXPECT_EQ(pictures.size(), 4u) << "the customers share the four pictures";
}

TEST(CustomerContentTest, EntryPointsOnTheStreetTheExitAndTheZones) {
    Store s;
    GameManager& gm = s.hub();
    ASSERT_TRUE(gm.killNPC);
    const Vector3 exit = gm.KillNPC();
    EXPECT_EQ(exit, at(gm.killNPC));
    EXPECT_LT(exit.z, -1.f) << "outside";
    ASSERT_GE(gm.customerSpawnPose.size(), 1u);

    // The zone is found by its component, not its name; if several objects matched, the last would
    // be used.
    GameObject* zone = nullptr;
    for (auto& o : s.engine.objects())
        if (o->GetComponent<KillNPC>()) zone = o.get();
    ASSERT_TRUE(zone) << "the exit zone";
    const Collider* exitCol = zone->GetComponent<Collider>();
    ASSERT_TRUE(exitCol && exitCol->isTrigger);
    // Tests a point half a unit above the exit, so the result does not hang on the bottom face of
    // the trigger volume.
    EXPECT_TRUE(exitCol->bounds().Contains(exit + Vector3(0, 0.5f, 0)));

    GameObject* entrance = nullptr;
    for (auto& o : s.engine.objects())
        if (o->CompareTag("ShopEnterance")) entrance = o.get();
    ASSERT_TRUE(entrance);
    // Its lower z edge marks the street side, because z falls towards the street and rises into
    // the shop.
    const Bounds door = entrance->GetComponent<Collider>()->bounds();
    for (const auto& p : gm.customerSpawnPose) {
        const Vector3 e = at(p);
        EXPECT_LT(e.z, door.min().z) << p->name << " is on the street side of the entrance";
        EXPECT_GT(e.z, -9.f) << p->name << " is on the pavement, this side of the kerb";
        EXPECT_LT(std::fabs(e.x), 11.f) << p->name;
        EXPECT_NE(e.x, exit.x) << p->name;
        EXPECT_NE(e.z, exit.z) << p->name;
        // A customer appearing inside the exit zone would already be touching the trigger that
        // belongs to the end of its visit.
        EXPECT_FALSE(exitCol->bounds().Contains(e + Vector3(0, 0.5f, 0))) << p->name << " is clear of the exit zone";
    }
}

// Casts a ray from the cashier camera to each payment and requires the payment itself to be the
// first thing hit, since a body or desk in front would take the tap.
TEST(CustomerContentTest, TheHeldOutPaymentMeetsATapFromTheDeskBeforeTheBody) {
    Store s;
    GameManager& gm = s.hub();
    InteractableObjects& desk = *gm.cashierInteractableScript;
    const Vector3 eye = desk.camPoseCashier->transform().position();
    const Vector3 place = at(desk.customerPlaceHolderDesk[0]);
    for (const auto& go : gm.customersObjectPooling) {
        // Served: on place 0, turned to the seat, holding out each payment in turn.
        go->SetActive(true);
        go->transform().setPosition(place);
        // Aims at the eye's x and z but at the customer's own height, so the figure turns on the
        // spot without tilting.
        go->transform().LookAt(Vector3(eye.x, place.y, eye.z));
        const NpcCustomer& c = *go->GetComponent<NpcCustomer>();
        for (const auto& p : c.methodPayemet) {
            p->SetActive(true);
            // The objects were just activated and moved, so physics has to take over the new poses
            // before the ray is cast.
            Physics::SyncTransforms();
            const Vector3 to = p->transform().position();
            RaycastHit hit;
            // The direction is scaled to unit length, which makes the last argument a reach of 10
            // units.
            ASSERT_TRUE(Physics::Raycast(eye, glm::normalize(to - eye), hit, 10.f)) << go->name << " " << p->name;
            EXPECT_EQ(hit.gameObject(), p.get()) << go->name << " " << p->name << ": met "
                                                 << (hit.gameObject() ? hit.gameObject()->name : "nothing");
            EXPECT_GT(to.y, 1.05f) << "over the desk top";
            // Hides this payment before the next one is shown, so that cash cannot block the ray
            // to the card.
            p->SetActive(false);
        }
        // Every customer is tried on the same spot, so this one has to be switched off before the
        // next takes its place.
        go->SetActive(false);
    }
}

TEST(CustomerContentTest, EveryPlaceACustomerIsSentToIsReachableFromEveryEntryPoint) {
    // Every rack unlocked: they all stand in the way.
    std::map<std::string, int> unlocked;
    // Sets ShelfUnlocked0 to ShelfUnlocked7 before the store is built, because the map is handed
    // to its constructor.
    for (int n = 0; n < 8; ++n) unlocked["ShelfUnlocked" + std::to_string(n)] = 1;
    Store s(unlocked);
    GameManager& gm = s.hub();
    NavMesh& nav = s.engine.system<NavMesh>();
    ASSERT_TRUE(nav.hasMesh());
    struct Goal {
        std::string what;
        Vector3 at;
    };
    // Gathers the exit, every rack's standing points and every queue place, each with a label for
    // the failure message.
    std::vector<Goal> goals{{"the exit", gm.KillNPC()}};
    for (auto* rack : s.engine.FindObjectsOfType<ShelfManager>(true))
        for (std::size_t i = 0; i < rack->shelfPositions.size(); ++i)
            goals.push_back({rack->gameObject().name + " point " + std::to_string(i), at(rack->shelfPositions[i])});
    const auto& queue = gm.cashierInteractableScript->customerPlaceHolderDesk;
    for (std::size_t i = 0; i < queue.size(); ++i) goals.push_back({"queue place " + std::to_string(i), at(queue[i])});
    // Without this, a search that found no racks would leave few goals and the test would pass
    // having checked little.
    ASSERT_GT(goals.size(), 30u);
    for (const auto& entry : gm.customerSpawnPose) {
        for (const Goal& g : goals) {
            std::vector<Vector3> corners;
            EXPECT_TRUE(nav.calculatePath(at(entry), g.at, corners)) << entry->name << " to " << g.what;
            // Guards the call to back() below, which is undefined on an empty list.
            ASSERT_FALSE(corners.empty()) << entry->name << " to " << g.what;
            // The walk ends on the spot itself, not at the nearest point short of it.
            const Vector3 end = corners.back();
            // Measures on the floor plane only, ignoring height: a miss of 0.02 by 0.03 is about
            // 0.036 and passes, while 0.04 by 0.04 is about 0.057 and fails.
            EXPECT_LT(std::hypot(end.x - g.at.x, end.z - g.at.z), 0.05f) << entry->name << " to " << g.what;
        }
    }
}

// Finds the shortest distance between the delivery point and any path joining two places a
// customer can stand, with every rack unlocked.
TEST(CustomerContentTest, TheDeliveryPointLiesInsideTheStreetDoorAndOffEveryCustomerWalk) {
    std::map<std::string, int> unlocked;
    for (int n = 0; n < 8; ++n) unlocked["ShelfUnlocked" + std::to_string(n)] = 1;
    Store s(unlocked);
    GameManager& gm = s.hub();
    NavMesh& nav = s.engine.system<NavMesh>();
    ASSERT_TRUE(gm.generateProcutPose);
    const Vector3 drop = at(gm.generateProcutPose);
    // Inside the shop, by the street front (the door is at z 0), where boxes lie on the floor.
    EXPECT_GT(drop.z, 0.5f);
    EXPECT_LT(drop.z, 3.f);
    EXPECT_LT(std::abs(drop.x), 7.f);
    // The same kinds of places serve as start and end, so walks between racks, queue, entry points
    // and exit are covered in both directions.
    std::vector<Vector3> places{gm.KillNPC()};
    for (const auto& entry : gm.customerSpawnPose) places.push_back(at(entry));
    for (auto* rack : s.engine.FindObjectsOfType<ShelfManager>(true))
        for (const auto& p : rack->shelfPositions) places.push_back(at(p));
    for (const auto& q : gm.cashierInteractableScript->customerPlaceHolderDesk) places.push_back(at(q));
    // Boxes dropped there (up to a few, pushed apart) stay out of the way of every walk a
    // customer can take between these places.
    constexpr float kClear = 1.5f;
    // Starts far larger than any real distance, so it would pass untouched if no path were found;
    // the count of walks guards against that.
    float nearest = 1e9f;
    int walks = 0;
    for (const Vector3& from : places)
        for (const Vector3& to : places) {
            std::vector<Vector3> corners;
            if (!nav.calculatePath(from, to, corners) || corners.empty()) continue;
            ++walks;
            // Puts the start in front so that the first leg is measured too. If the path already
            // begins there, this only adds a segment of zero length.
            corners.insert(corners.begin(), from);
            for (std::size_t i = 1; i < corners.size(); ++i) {
                // Drops the height and works on the floor plane, with world z as the second
                // coordinate.
                const Vector2 a(corners[i - 1].x, corners[i - 1].z), b(corners[i].x, corners[i].z), p(drop.x, drop.z);
                const Vector2 ab = b - a;
                const float len2 = glm::dot(ab, ab);
                // Position of the closest point along the segment, kept between its ends. From (0,
                // 0) to (4, 0) with the point at (1, 3), t is 4 / 16 = 0.25 and the distance 3; a
                // point at (6, 0) gives 1.5, cut to 1, and the distance 2. A segment of zero
                // length uses its start instead of dividing by zero.
                const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
                nearest = std::min(nearest, glm::length(p - (a + t * ab)));
            }
        }
    // Pairs without a path are skipped, so more than half must have one for the result to mean
    // much: 40 places make 1600 pairs and need over 800 walks.
    EXPECT_GT(walks, int(places.size() * places.size()) / 2);
    EXPECT_GT(nearest, kClear) << "a customer walks within " << nearest << " m of the delivery point";
}
