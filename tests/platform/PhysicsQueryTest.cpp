// Rays with masks and distances, box overlaps against turned boxes, bounds and layer names.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/PhysicsTestScene.h"
#include "platform/physics/SphereCollider.h"

using namespace eng;

namespace {

// Sets up colliders at known places and checks what rays, box overlaps and bounds report about
// them. boxAt and rackByTheWall build the scenes, and the tests then go through tables of cases
// whose expected distances follow from the sizes and positions given. The queries are static calls
// on Physics that need an Engine to exist, and several tests move or switch objects and query
// again without a step in between. That makes the order of changes, Step and SyncTransforms part
// of what is tested.
GameObject& boxAt(Engine& e, const char* name, Vector3 pos, Vector3 size, const char* layer = "Default") {
    GameObject& go = e.CreateGameObject(name);
    // An unknown name yields -1, which is no usable layer, so the names passed here must be ones
    // LayerMask knows.
    go.layer = LayerMask::NameToLayer(layer);
    go.transform().setPosition(pos);
    go.AddComponent<BoxCollider>(Vector3(0), size);
    return go;
}

// The room's wall box and a rack whose unplaceable box stands on its floor, both on "Unplaceable".
struct RackByTheWall {
    GameObject& wall;
    GameObject& rack;
    BoxCollider& box;
};
RackByTheWall rackByTheWall(Engine& e, Vector3 boxSize) {
    // The wall is 0.2 thick around z = 5, so its near face is at 4.9. The later cases measure
    // against that number.
    GameObject& wall = boxAt(e, "RoomCol", {0, 1, 5}, {10, 2, 0.2f}, "Unplaceable");
    GameObject& rack = e.CreateGameObject("Rack");
    // The collider sits on a child, so the tests move, turn and scale the rack and the box must
    // follow through its parent.
    GameObject& col = e.CreateGameObject("UnplaceableCol", &rack.transform());
    col.layer = LayerMask::NameToLayer("Unplaceable");
    // The offset of 1 with a height of 2 puts the box's underside at the rack's own height. The
    // struct holds references, so the names bound to it stand for the engine's own objects.
    return {wall, rack, col.AddComponent<BoxCollider>(Vector3(0, 1, 0), boxSize)};
}

}  // namespace

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    const int unplaceable = LayerMask::NameToLayer("Unplaceable");
    // Named layers beyond the built-in ones, the last checked here being 5, must not share a
    // number with them.
    ASSERT_GT(unplaceable, 5);
    EXPECT_EQ(LayerMask::LayerToName(unplaceable), "Unplaceable");
    EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::GetMask("Unplaceable"), 1 << unplaceable);
    // An unknown name adds no bit. NameToLayer gives -1 for it, and shifting by that would be
    // undefined, so it has to be skipped: 1 + 16 = 17.
    EXPECT_EQ(LayerMask::GetMask("Default", "Water", "nothing"), (1 << 0) | (1 << 4));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::DefaultRaycastLayers, 2));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::DefaultRaycastLayers, 3));
}

TEST(PhysicsQueryTest, RaycastCases) {
    Engine e;
    testscene::Floor(e);
    // Along +z at height 1 the near faces stand at 1.5 (IgnoredLayer), 2.5 (Trigger), 3.9
    // (Disabled), 4.1 (Inactive), 4.5 (A) and 9.5 (B). A ray from the origin therefore shows by
    // its distance which ones were skipped.
    boxAt(e, "A", {0, 1, 5}, {1, 1, 1});
    boxAt(e, "B", {0, 1, 10}, {1, 1, 1}, "Interactable");
    boxAt(e, "IgnoredLayer", {0, 1, 2}, {1, 1, 1}, "Ignore Raycast");
    GameObject& trig = boxAt(e, "Trigger", {0, 1, 3}, {1, 1, 1});
    trig.GetComponent<BoxCollider>()->isTrigger = true;
    boxAt(e, "Disabled", {0, 1, 4}, {0.2f, 1, 0.2f}).GetComponent<BoxCollider>()->setEnabled(false);
    boxAt(e, "Inactive", {0, 1, 4.2f}, {0.2f, 1, 0.2f}).SetActive(false);
    GameObject& turned = boxAt(e, "Turned", {-5, 1, 0}, {1, 1, 1});
    turned.transform().setEulerAngles({0, 45, 0});
    GameObject& scaled = boxAt(e, "Scaled", {5, 1, 0}, {1, 1, 1});
    scaled.transform().setLocalScale({3, 1, 1});
    GameObject& ball = e.CreateGameObject("Ball");
    ball.transform().setPosition({0, 1, -8});
    ball.AddComponent<SphereCollider>(Vector3(0), 1.f);
    GameObject& pill = e.CreateGameObject("Pill");
    pill.transform().setPosition({0, 0, -20});
    pill.AddComponent<CapsuleCollider>(Vector3(0, 1, 0), 0.5f, 2.f);
    GameObject& sheet = e.CreateGameObject("Sheet");  // a vertical quad at x = 12, facing either way
    sheet.transform().setPosition({12, 0, 0});
    sheet.AddComponent<MeshCollider>(std::vector<Vector3>{{0, 0, -3}, {0, 3, -3}, {0, 3, 3}, {0, 0, 3}},
                                     std::vector<int>{0, 1, 2, 0, 2, 3});

    const int all = LayerMask::AllLayers;
    const int interactable = LayerMask::GetMask("Interactable");
    const int floor = LayerMask::GetMask("Floor");
    // Serves twice for the box turned by 45 degrees: 0.7071 is half the diagonal of its unit
    // square and also each part of its face normal. At z = 0.2 the face is 0.7071 - 0.2 = 0.507
    // from the centre, so the ray travels 5 - 0.507 = 4.493.
    const float s2 = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vector3 origin, dir;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expect;  // nullptr: miss
        // In world units along the ray, whatever the length of dir: the case with {0, -7, 0} still
        // expects 3.
        float distance;
        Vector3 normal;
    };
    using Q = QueryTriggerInteraction;
    // The sizes give the distances: scaling by 3 puts the Scaled box's face at 5 - 1.5 = 3.5, the
    // ball of radius 1 at -8 is met after 7, and the capsule's top at 1 + 1 = 2 lies 3 below a
    // start at 5. From z = 1 the ignored box would be met after 0.5, so a result of 1.5 shows it
    // was passed over. The sheet's normal faces the ray from either side.
    const Case cases[] = {
        {"triggers are hit by default", {0, 1, 0}, {0, 0, 1}, 100, all, Q::UseGlobal, "Trigger", 2.5f, {0, 0, -1}},
        {"ignore triggers: past the disabled and inactive ones to A", {0, 1, 0}, {0, 0, 1}, 100, all, Q::Ignore, "A", 4.5f, {0, 0, -1}},
        {"a mask picks the layer", {0, 1, 0}, {0, 0, 1}, 100, interactable, Q::UseGlobal, "B", 9.5f, {0, 0, -1}},
        {"too short for it", {0, 1, 0}, {0, 0, 1}, 9.4f, interactable, Q::UseGlobal, nullptr, 0, {}},
        {"just long enough", {0, 1, 0}, {0, 0, 1}, 9.6f, interactable, Q::UseGlobal, "B", 9.5f, {0, 0, -1}},
        {"the ignore-raycast layer even when masked in", {0, 1, 1}, {0, 0, 1}, 100, all, Q::Collide, "Trigger", 1.5f, {0, 0, -1}},
        {"down onto the floor", {2, 3, 0}, {0, -1, 0}, 10, floor, Q::UseGlobal, "Floor", 3, {0, 1, 0}},
        {"a direction needs no unit length", {2, 3, 0}, {0, -7, 0}, 10, floor, Q::UseGlobal, "Floor", 3, {0, 1, 0}},
        {"the floor is not on the default layer", {2, 3, 0}, {0, -1, 0}, 10, 1, Q::UseGlobal, nullptr, 0, {}},
        {"a turned box's face", {0, 1, 0.2f}, {-1, 0, 0}, 100, all, Q::UseGlobal, "Turned", 5 - (s2 - 0.2f), {s2, 0, s2}},
        {"a scaled box", {0, 1, 0}, {1, 0, 0}, 100, all, Q::UseGlobal, "Scaled", 3.5f, {-1, 0, 0}},
        {"a sphere", {0, 1, 0}, {0, 0, -1}, 100, all, Q::UseGlobal, "Ball", 7, {0, 0, 1}},
        {"a capsule's round end", {0, 5, -20}, {0, -1, 0}, 100, 1, Q::UseGlobal, "Pill", 3, {0, 1, 0}},
        {"a mesh, from behind its winding", {8, 1, 1}, {1, 0, 0}, 100, all, Q::UseGlobal, "Sheet", 4, {-1, 0, 0}},
        {"a mesh, from the front", {16, 1, 1}, {-1, 0, 0}, 100, all, Q::UseGlobal, "Sheet", 4, {1, 0, 0}},
        {"nothing that way", {0, 1, 0}, {0, 1, 0}, 100, all, Q::UseGlobal, nullptr, 0, {}},
        {"a zero direction hits nothing", {0, 1, 0}, {0, 0, 0}, 100, all, Q::UseGlobal, nullptr, 0, {}},
        {"zero distance hits nothing", {0, 1, 4.4f}, {0, 0, 1}, 0, all, Q::Ignore, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expect) {
            EXPECT_FALSE(got) << (got ? hit.gameObject()->name : "");
            // Leaves before the hit is read and before dir is normalised, which would divide by
            // zero for the zero direction.
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(hit.gameObject()->name, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        // The direction is normalised here because some cases pass a longer one, while the
        // distance is in world units.
        const Vector3 expectPoint = c.origin + glm::normalize(c.dir) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectPoint), 0, 2e-3f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 2e-3f);
        // The overload without a hit must agree with the one that fills it.
        EXPECT_EQ(Physics::Raycast(c.origin, c.dir, c.maxDistance, c.mask, c.triggers), true);
    }
}

TEST(PhysicsQueryTest, RaysSeeObjectsMovedAndSwitchedThisFrame) {
    Engine e;
    GameObject& a = boxAt(e, "A", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    // No step has run yet, so a collider must be found as soon as it has been made.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    a.transform().setPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    // The near face is now at 8 - 0.5 = 7.5, again without a step since the move.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    a.layer = LayerMask::IgnoreRaycast;  // the rack under placement
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    a.layer = 0;
    e.Step();
    a.GetComponent<BoxCollider>()->size = Vector3(1, 1, 3);  // reaches queries at the next step
    // Brings the new size to the queries without another Step. The box is now 3 deep, so its near
    // face is at 8 - 1.5 = 6.5, where the old size would still give 7.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    a.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    a.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    e.Destroy(&a);
    // The step lets the destruction finish before the world is asked again.
    e.Step();
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_FALSE(hit.collider) << "the old hit reads as absent once its collider is gone";
    // Checks that the collider has left the physics system's own records too, and is not merely
    // skipped by rays.
    EXPECT_EQ(e.system<Physics>().colliderCount(), 0);
}

// A walker (kinematic) and a dropped box (dynamic) moved before a frame are hit where they now
// stand by the frame's later rays, whether the frame held a physics step or was too short for one.
TEST(PhysicsQueryTest, RaysAfterAFrameSeeMovedBodiesWhereTheyStand) {
    // Two frames of 1/240 s add up to 1/120 s, less than one step of 1/60 s, so the second round
    // sees the move without a step having run.
    for (const double frame : {1.0 / 60.0, 1.0 / 240.0}) {
        for (const bool kinematic : {true, false}) {
            Engine e;
            GameObject& a = boxAt(e, "Body", {0, 0, 5}, {1, 1, 1});
            Rigidbody& rb = a.AddComponent<Rigidbody>();
            rb.isKinematic = kinematic;
            // A falling body could drop out of the rays' height, so a miss would say nothing about
            // where the move put it.
            rb.useGravity = false;
            e.StepWithDelta(frame);
            a.transform().setPosition({3, 0, 5});
            e.StepWithDelta(frame);
            // Read back after the frame, so the ray aims at where the body now is and not at the 3
            // that was asked for. The old place is clear, as the unit box covers x 2.5 to 3.5.
            const Vector3 at = a.transform().position();
            RaycastHit hit;
            EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit))
                << "old place, frame " << frame << (kinematic ? " kinematic" : " dynamic");
            EXPECT_TRUE(Physics::Raycast(Vector3(at.x, 0, 0), Vector3(0, 0, 1), hit))
                << "new place, frame " << frame << (kinematic ? " kinematic" : " dynamic");
        }
    }
}

TEST(PhysicsQueryTest, OverlapBoxAgainstTurnedBoxes) {
    Engine e;
    const int unplaceable = LayerMask::NameToLayer("Unplaceable");
    auto probe = [&](const char* name, Vector3 pos, float yaw, Vector3 size, int layer, bool trigger = false) {
        GameObject& go = e.CreateGameObject(name);
        go.layer = layer;
        go.transform().setPosition(pos);
        go.transform().setEulerAngles({0, yaw, 0});
        go.AddComponent<BoxCollider>(Vector3(0), size).isTrigger = trigger;
        return &go;
    };
    const Vector3 small(0.1f);
    // The query box below is 2 x 1 x 0.4, turned 45 degrees: its long side runs along (1, 0, -1).
    probe("AlongLongSide", {0.7f, 0.5f, -0.7f}, 0, small, unplaceable);
    // The query's bounds reach 0.7071 * (1 + 0.2) = 0.85 along x and z, so this probe at 0.7 lies
    // within them. Along the short side it is 0.99 from the centre, far beyond 0.2, and a test of
    // bounds alone would wrongly report it.
    probe("InAabbOnly", {0.7f, 0.5f, 0.7f}, 0, small, unplaceable);
    probe("OtherLayer", {-0.7f, 0.5f, 0.7f}, 0, small, 0);
    probe("Trigger", {-0.7f, 0.5f, 0.7f}, 0, small, unplaceable, true);
    probe("Far", {3, 0.5f, 3}, 0, Vector3(1), unplaceable);
    const Quaternion turn = QuaternionEuler({0, 45, 0});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    using V = std::vector<std::string>;
    // The list is compared as a whole, so the order of the results counts as well. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0.5f, 0}, {1, 0.5f, 0.2f}, turn, 1 << unplaceable)),
              (V{"AlongLongSide", "Trigger"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 0.5f, 0}, {1, 0.5f, 0.2f}, turn, 1 << unplaceable, QueryTriggerInteraction::Ignore)),
              V{"AlongLongSide"});
    EXPECT_EQ(names(Physics::OverlapBox({0, 0.5f, 0}, {1, 0.5f, 0.2f}, turn, LayerMask::AllLayers)),
              (V{"AlongLongSide", "OtherLayer", "Trigger"}));
    // The quaternion takes w first, so this is no turn at all. The query then reaches just 0.2
    // along z, while the probes on this layer stand at 0.7 or further.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0.5f, 0}, {1, 0.5f, 0.2f}, Quaternion(1, 0, 0, 0), 1 << unplaceable)), V{});

    // Turned colliders against an upright query: boxes whose bounds overlap but whose sides do not.
    Engine e2;
    GameObject* near = nullptr;
    {
        GameObject& a = e2.CreateGameObject("Poking");  // a corner pokes 7 cm into the query box
        // Turned by 45 degrees, the unit box covers the points where |dx| + |dz| is at most
        // 0.7071. The query's corner at 0.5, 0.5 gives 0.3 + 0.3 = 0.6, so it lies inside by 0.107
        // / 1.414, about 0.076.
        a.transform().setPosition({0.8f, 0.5f, 0.8f});
        a.transform().setEulerAngles({0, 45, 0});
        a.AddComponent<BoxCollider>(Vector3(0), Vector3(1));
        near = &a;
        GameObject& b = e2.CreateGameObject("Clear");  // its bounds reach in, its sides stay out
        // The query's corner at -0.5, -0.5 gives 0.5 + 0.5 = 1, more than 0.7071, so the two stay
        // apart. The bounds do overlap, as they reach to -1 + 0.7071 = -0.29.
        b.transform().setPosition({-1, 0.5f, -1});
        b.transform().setEulerAngles({0, 45, 0});
        b.AddComponent<BoxCollider>(Vector3(0), Vector3(1));
    }
    const auto hits = Physics::OverlapBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    ASSERT_EQ(names(hits), V{"Poking"});
    near->GetComponent<BoxCollider>()->setEnabled(false);
    // Switching the collider off must count at once; no step runs in between.
    EXPECT_TRUE(Physics::OverlapBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}).empty());
}

TEST(PhysicsQueryTest, FurnitureOverlapAsTheGameAsksIt) {
    // A rack's unplaceable box against the room's wall box, both on "Unplaceable".
    Engine e;
    const int unplaceable = LayerMask::NameToLayer("Unplaceable");
    auto [wall, rack, box] = rackByTheWall(e, {2, 2, 0.6f});
    rack.transform().setEulerAngles({0, 90, 0});
    struct Case {
        float z;
        bool touchesWall;
    };
    // Turned 90 degrees the box's world bounds are 0.3 x 1 (x, z); the query turns those by the
    // rack's rotation once more, so it reaches 0.3 along z: the wall (4.9) from z = 4.6 on.
    for (const Case c : {Case{4.f, false}, Case{4.55f, false}, Case{4.65f, true}, Case{5.f, true}}) {
        // Around the wall's 4.9, the query from z = 4.55 ends at 4.85 and the one from 4.65 at
        // 4.95. At z = 4 the collider itself already reaches 5, yet the query is expected to miss
        // the wall, because its reach along z is 0.3 and not 1.
        rack.transform().setPosition({0, 0, c.z});
        const Bounds b = box.bounds();
        EXPECT_NEAR(b.extents.z, 1.f, 1e-5f);
        EXPECT_NEAR(b.extents.x, 0.3f, 1e-5f);
        const auto found = Physics::OverlapBox(b.center, b.extents, rack.transform().rotation(), 1 << unplaceable);
        bool wallFound = false, selfFound = false;
        // Comparison binds tighter than |=, so each flag collects its own match. The query is
        // expected to return the rack's own box as well, so a caller has to tell it apart from
        // other hits.
        for (auto* f : found) wallFound |= f == wall.GetComponent<BoxCollider>(), selfFound |= f == &box;
        EXPECT_EQ(wallFound, c.touchesWall) << "z " << c.z;
        EXPECT_TRUE(selfFound) << "the query box lies inside the collider's own";
    }
}

TEST(PhysicsQueryTest, ABoxColliderAsItStandsFitsAnOverlapQueryTurnedOrNot) {
    // The same rack box and wall: the box's own centre, half-size and turn reach exactly as far
    // as the box does, here 1 m along z once turned 90 degrees.
    Engine e;
    const int unplaceable = LayerMask::NameToLayer("Unplaceable");
    auto [wall, rack, box] = rackByTheWall(e, {2, 2, 0.3f});
    // Scaling the parent doubles the box's depth of 0.3, so its half-depth becomes 0.3 while the
    // other half-sizes stay 1.
    rack.transform().setLocalScale({1, 1, 2});
    struct Case {
        float yaw, z;
        bool touchesWall;
    };
    // Unturned it reaches 0.3 m along z (0.15 scaled by 2); turned, 1 m.
    for (const Case c : {Case{0, 4.55f, false}, Case{0, 4.65f, true}, Case{90, 3.85f, false}, Case{90, 3.95f, true},
                         Case{-90, 3.95f, true}, Case{180, 4.55f, false}}) {
        rack.transform().setPosition({0, 0, c.z});
        rack.transform().setEulerAngles({0, c.yaw, 0});
        const OrientedBox b = box.worldBox();
        // The half-size is given along the box's own axes, so it is the same for each yaw; the
        // turn is carried by the orientation alone. World bounds would swap x and z at 90 degrees.
        EXPECT_NEAR(glm::length(b.halfExtents - Vector3(1, 1, 0.3f)), 0, 1e-5f);
        EXPECT_NEAR(glm::length(b.center - Vector3(0, 1, c.z)), 0, 1e-5f);
        bool wallFound = false;
        for (auto* f : Physics::OverlapBox(b.center, b.halfExtents, b.orientation, 1 << unplaceable))
            wallFound |= f == wall.GetComponent<BoxCollider>();
        // Unturned, 4.55 + 0.3 = 4.85 stays short of the wall at 4.9 and 4.65 + 0.3 passes it. At
        // 90 degrees 3.85 + 1 = 4.85 stays short and 3.95 + 1 passes it. A turn of -90 reaches as
        // far as 90, and 180 as far as 0.
        EXPECT_EQ(wallFound, c.touchesWall) << "yaw " << c.yaw << " z " << c.z;
    }
}

TEST(PhysicsQueryTest, BoundsOfShapes) {
    Engine e;
    GameObject& go = e.CreateGameObject("g");
    go.transform().setPosition({1, 2, 3});
    go.transform().setLocalScale({2, 1, 1});
    auto& box = go.AddComponent<BoxCollider>(Vector3(0.5f, 0, 0), Vector3(1, 2, 3));
    Bounds b = box.bounds();
    // The local offset is scaled too: 0.5 * 2 = 1, added to the object's x of 1, makes 2. The
    // half-width likewise grows from 0.5 to 1.
    EXPECT_NEAR(glm::length(b.center - Vector3(2, 2, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(b.extents - Vector3(1, 1, 1.5f)), 0, 1e-5f);
    auto& cap = go.AddComponent<CapsuleCollider>(Vector3(0), 0.5f, 3.f);
    b = cap.bounds();  // radius scales with the wider other axis (x: 2)
    // The scaled radius is 0.5 * 2 = 1 on both x and z, although z itself is not scaled. Half the
    // height of 3 gives 1.5 along y.
    EXPECT_NEAR(glm::length(b.extents - Vector3(1, 1.5f, 1)), 0, 1e-5f);
    go.transform().setEulerAngles({0, 0, 90});
    b = box.bounds();
    // A quarter turn about z swaps the x and y extents. Both are 1, so the expected value is
    // unchanged; the centre does move with the turn but is not checked here.
    EXPECT_NEAR(glm::length(b.extents - Vector3(1, 1, 1.5f)), 0, 1e-4f);
}
