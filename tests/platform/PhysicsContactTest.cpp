// Contact events (once per contact, after the step, safe to destroy from), thrown bodies and
// taps on colliders.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsTestScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace eng;

namespace {

// Builds small physics scenes in an Engine, steps them frame by frame and checks how bodies,
// triggers and taps behave. ContactLog components append one Event per hook call to a vector the
// test holds, and count() then picks events by kind, receiver and other party. HeightProbe records
// a height in Update, so an event can be matched with the pose of the same frame. The tap tests
// instead queue pointer input, pass it to Step and read the counters in TapLog. Objects and
// components belong to the Engine, so the references a test keeps are good only while that Engine
// lives.
struct Event {
    std::string kind;  // "trigger" or "collision"
    // Names are copied as strings, so an event can still be read after a hook has destroyed the
    // object it names.
    std::string self, other;
    // The key that ties an event to the height HeightProbe saw in the same frame.
    long frame;
    float selfY;  // the receiver's height when told
    // Both stay zero for trigger events, because OnTriggerEnter has no Collision to take them
    // from.
    Vector3 normal{0}, relativeVelocity{0};
};

// Writes every contact it is told about; an optional action runs inside the hook.
class ContactLog : public Component {
    ENGINE_CLASS(ContactLog)
public:
    ContactLog(std::vector<Event>* out) : out(out) {}
    // Borrowed from the test. Several logs write to one vector, so its order is the order in which
    // the receivers were told.
    std::vector<Event>* out;
    // Empty unless a test sets it; calling an empty std::function would throw, hence the check in
    // the hook.
    std::function<void(ContactLog&, Collider&)> onTrigger;
    void OnTriggerEnter(Collider& other) override {
        // The event is stored before the action runs, so it counts even when the action destroys
        // or switches off this very object.
        out->push_back({"trigger", gameObject().name, other.gameObject().name, Time::frameCount(),
                        transform().position().y});
        if (onTrigger) onTrigger(*this, other);
    }
    void OnCollisionEnter(const Collision& c) override {
        out->push_back({"collision", gameObject().name, c.gameObject->name, Time::frameCount(), transform().position().y,
                        c.normal, c.relativeVelocity});
    }
};

// Notes the height of an object in each frame's Update.
class HeightProbe : public Component {
    ENGINE_CLASS(HeightProbe)
public:
    explicit HeightProbe(Transform* t) : target(t) {}
    Transform* target;
    // Keyed by frame number, so a test can look up the exact frame an event carries instead of
    // relying on list positions.
    std::map<long, float> seen;
    void Update() override { seen[Time::frameCount()] = target->position().y; }
};

// The direction matters: a contact heard by both sides is stored as two events with self and other
// swapped, and this counts just one of them. Each match adds 1, as the bool converts to int.
int count(const std::vector<Event>& evs, const std::string& kind, const std::string& self, const std::string& other) {
    int n = 0;
    for (auto& e : evs) n += e.kind == kind && e.self == self && e.other == other;
    return n;
}

// Makes a trigger box without a Rigidbody, so it stays a static collider and events come from what
// enters it. The size is the full edge length: {1, 1, 1} at x = 0 covers -0.5 to 0.5.
GameObject& zone(Engine& e, const char* name, Vector3 pos, Vector3 size) {
    GameObject& z = e.CreateGameObject(name);
    z.transform().setPosition(pos);
    z.AddComponent<BoxCollider>(Vector3(0), size).isTrigger = true;
    return z;
}

}  // namespace

TEST(PhysicsContactTest, EnterOncePerContactAfterTheStep) {
    Engine e;
    std::vector<Event> evs;
    GameObject& floor = testscene::Floor(e);
    floor.AddComponent<ContactLog>(&evs);
    // The zone spans y 1.75 to 2.25, between the box's start at 4 and the floor, so one fall gives
    // first a trigger contact and then a collision.
    GameObject& z = zone(e, "Zone", {0, 2, 0}, {2, 0.5f, 2});
    z.AddComponent<ContactLog>(&evs);
    GameObject& box = testscene::Box(e, "Box", {0, 4, 0});
    box.AddComponent<ContactLog>(&evs);
    auto& probe = e.CreateGameObject("probe").AddComponent<HeightProbe>(&box.transform());
    for (int i = 0; i < 240; ++i) e.Step();  // falls through the zone, lands, rests, sleeps

    EXPECT_EQ(count(evs, "trigger", "Box", "Zone"), 1);
    EXPECT_EQ(count(evs, "trigger", "Zone", "Box"), 1);
    EXPECT_EQ(count(evs, "collision", "Box", "Floor"), 1);
    EXPECT_EQ(count(evs, "collision", "Floor", "Box"), 1);
    EXPECT_EQ(count(evs, "trigger", "Zone", "Floor"), 0) << "static colliders raise nothing between them";
    // Two contacts, each told to both sides, make exactly four. A repeat while the box crosses the
    // zone or rests on the floor would raise the total.
    EXPECT_EQ(evs.size(), 4u);
    EXPECT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_NEAR(box.transform().position().y, 0.2f, 0.02f);
    for (auto& ev : evs) {
        // Told after this frame's step: the body already stands where Update then finds it.
        if (ev.self == "Box") {
            // Compared exactly, not within a tolerance: both values are the same position read
            // twice in one frame. If the hook ran before the step, a falling box would have moved
            // in between. A frame the probe missed makes at() throw, which also fails the test.
            EXPECT_EQ(ev.selfY, probe.seen.at(ev.frame)) << ev.kind;
        }
        if (ev.kind == "collision" && ev.self == "Box") {
            // The normal is seen from the receiver, so the same contact reads +1 in the box's
            // event and -1 in the floor's event further down.
            EXPECT_NEAR(ev.normal.y, 1.f, 1e-3f) << "from the floor towards the box";
            // The velocity is that of the other side relative to the receiver, so a box falling
            // onto a still floor reads a positive y. The bound of 3 is loose, as a fall of 3.8 m
            // ends well above it.
            EXPECT_GT(ev.relativeVelocity.y, 3.f) << "the floor comes at the falling box";
        }
        if (ev.kind == "collision" && ev.self == "Floor") {
            EXPECT_NEAR(ev.normal.y, -1.f, 1e-3f);
        }
    }
}

TEST(PhysicsContactTest, KinematicBodiesRaiseTriggerEventsEachTimeTheyEnter) {
    Engine e;
    std::vector<Event> evs;
    GameObject& z = zone(e, "Zone", {0, 1, 0}, {1, 1, 1});
    z.AddComponent<ContactLog>(&evs);
    GameObject& walker = e.CreateGameObject("Walker");
    walker.transform().setPosition({-3, 1, 0});
    walker.AddComponent<SphereCollider>(Vector3(0), 0.3f);
    walker.AddComponent<Rigidbody>().isKinematic = true;
    walker.AddComponent<ContactLog>(&evs);
    GameObject& wall = e.CreateGameObject("StaticMover");  // no body: moving it raises nothing
    wall.transform().setPosition({0, 1, 3});
    wall.AddComponent<BoxCollider>();
    // Zone half-width 0.5 plus sphere radius 0.3 means they touch while |x| is below 0.8. The walk
    // is out, out, in, in, in, out, out, in, in: two entries, although five of the nine steps are
    // spent inside.
    const float xs[] = {-3, -1, 0, 0.1f, 0, 2, 3, 0, 0};
    for (float x : xs) {
        walker.transform().setPosition({x, 1, 0});
        // Follows the walker's x at z = 0.2, so it passes through the zone as well. Its count of
        // zero is therefore due to the missing body and not to it staying clear.
        wall.transform().setPosition({x, 1, 0.2f});
        e.Step();
    }
    EXPECT_EQ(count(evs, "trigger", "Zone", "Walker"), 2);
    EXPECT_EQ(count(evs, "trigger", "Walker", "Zone"), 2);
    EXPECT_EQ(count(evs, "trigger", "Zone", "StaticMover"), 0);
    // Switched off and on inside the zone: a new contact.
    walker.SetActive(false);
    // A step has to pass while the walker is off, so that the old contact ends before the walker
    // returns at the same spot.
    e.Step();
    walker.SetActive(true);
    e.Step();
    EXPECT_EQ(count(evs, "trigger", "Zone", "Walker"), 3);
}

// A world with nothing the simulation moves steps its contacts only; a kinematic pusher that
// walked there meanwhile still hits a box that comes later exactly as it would had every step
// been a full one (a far box, asleep on the floor, forces full steps in the second run).
TEST(PhysicsContactTest, AKinematicPusherHitsALateBoxAsIfEveryStepWereFull) {
    // Returns the late box's position for each frame from 60 to 149, which is 90 entries in both
    // runs. The Engine lives inside the lambda, so plain vectors are handed out and no pointers
    // into it.
    auto run = [](bool farBox) {
        Engine e;
        testscene::Floor(e);
        if (farBox) testscene::Box(e, "FarBox", {8, 0.2f, 8});
        GameObject& pusher = e.CreateGameObject("Pusher");
        pusher.AddComponent<BoxCollider>(Vector3(0), Vector3(0.6f, 0.6f, 0.6f));
        pusher.AddComponent<Rigidbody>().isKinematic = true;
        std::vector<Vector3> seen;
        GameObject* box = nullptr;
        for (int f = 0; f < 150; ++f) {
            // The pusher moves 0.05 m a frame: it starts at -3, reaches 0 at frame 60 and ends at
            // 4.45. Its half-size of 0.3 at height 0.3 puts its underside level with the floor.
            pusher.transform().setPosition({-3.f + 0.05f * float(f), 0.3f, 0});
            // The box arrives just ahead of the moving pusher, after 60 frames in which the run
            // without the far box had no dynamic body. Whatever those frames recorded of the
            // pusher's motion decides how the first hit turns out.
            if (f == 60) box = &testscene::Box(e, "Box", {0.5f, 0.2f, 0});
            e.Step();
            if (box) seen.push_back(box->transform().position());
        }
        return seen;
    };
    const std::vector<Vector3> alone = run(false), full = run(true);
    ASSERT_EQ(alone.size(), full.size());
    // Guards against an empty success: two runs in which the pusher missed the box would also
    // match each other.
    EXPECT_GT(alone.back().x, 1.f) << "the box was pushed along";
    // Exact equality on purpose. A small difference at the first hit would otherwise pass unseen,
    // and stopping at the first mismatch names the frame where the runs part.
    for (std::size_t i = 0; i < alone.size(); ++i) ASSERT_EQ(alone[i], full[i]) << "frame " << i;
}

TEST(PhysicsContactTest, HooksMayDestroyOrDeactivateEitherSide) {
    struct Case {
        const char* name;
        std::function<void(ContactLog&, Collider&)> act;
        int walkerHears;  // events the walker's own log receives
    };
    // The action runs in the zone's hook, before the walker has been told. Switching the walker or
    // its collider off takes effect at once, so the walker hears nothing. Destroy leaves the
    // objects able to take part until later in the frame, so the walker is still told. A zone that
    // switches itself off does not cancel the walker's half either.
    const Case cases[] = {
        {"the zone switches the visitor off", [](ContactLog&, Collider& o) { o.gameObject().SetActive(false); }, 0},
        {"the zone destroys the visitor", [](ContactLog&, Collider& o) { Destroy(&o.gameObject()); }, 1},
        {"the zone destroys itself", [](ContactLog& self, Collider&) { Destroy(&self.gameObject()); }, 1},
        {"the zone switches itself off", [](ContactLog& self, Collider&) { self.gameObject().SetActive(false); }, 1},
        {"the zone disables the visitor's collider", [](ContactLog&, Collider& o) { o.setEnabled(false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        std::vector<Event> evs;
        GameObject& z = zone(e, "Zone", {0, 1, 0}, {1, 1, 1});
        // Only the zone's log gets the action; the walker's log just records, so its count shows
        // whether the second half of the contact was delivered.
        z.AddComponent<ContactLog>(&evs).onTrigger = c.act;
        GameObject& walker = e.CreateGameObject("Walker");  // made after the zone: told second
        walker.transform().setPosition({0, 1, 0});
        walker.AddComponent<SphereCollider>(Vector3(0), 0.3f);
        walker.AddComponent<Rigidbody>().isKinematic = true;
        walker.AddComponent<ContactLog>(&evs);
        // One step is enough for the contact. The other four would show repeated events, or
        // trouble from objects that were removed or switched off in the first.
        for (int i = 0; i < 5; ++i) e.Step();
        EXPECT_EQ(count(evs, "trigger", "Zone", "Walker"), 1);
        EXPECT_EQ(count(evs, "trigger", "Walker", "Zone"), c.walkerHears);
        RaycastHit hit;
        Physics::Raycast(Vector3(0, 1, -5), Vector3(0, 0, 1), hit);  // nothing stale in the world
    }
}

TEST(PhysicsContactTest, ForceModesActForOneStep) {
    const float dt = 1.f / 60.f;
    struct Case {
        ForceMode mode;
        float mass;
        float expectSpeed;
    };
    // The push is 10 in each case. Force over one step gives 10 * dt / mass, so 0.167 m/s for mass
    // 1 and 0.083 for mass 2. Acceleration leaves the mass out: 0.167 again for mass 2. Impulse
    // leaves the time out: 10 / 2 = 5. VelocityChange leaves out both: 10.
    const Case cases[] = {
        {ForceMode::Force, 1, 10 * dt},     {ForceMode::Force, 2, 5 * dt}, {ForceMode::Acceleration, 2, 10 * dt},
        {ForceMode::Impulse, 2, 5},         {ForceMode::VelocityChange, 2, 10},
    };
    for (const auto& c : cases) {
        Engine e;
        GameObject& box = testscene::Box(e, "Box", {0, 5, 0});
        box.transform().setEulerAngles({0, 90, 0});  // its forward is +x
        auto& rb = *box.GetComponent<Rigidbody>();
        // Without gravity the push is the only thing acting on the body, so the later check that
        // the speed stays the same is meaningful.
        rb.useGravity = false;
        rb.mass = c.mass;
        e.Step();
        rb.AddRelativeForce({0, 0, 10}, c.mode);
        // AddRelativeForce is turned into speed by the next step, so the velocity is read after
        // this one.
        e.Step();
        const Vector3 v1 = rb.velocity();
        for (int i = 0; i < 10; ++i) e.Step();
        EXPECT_NEAR(v1.x, c.expectSpeed, 1e-4f) << int(c.mode) << " mass " << c.mass;
        EXPECT_NEAR(v1.z, 0, 1e-5f);
        // Ten more steps must leave the speed as it was, which shows that the push is dropped once
        // used and that nothing brakes the body in free flight.
        EXPECT_NEAR(rb.velocity().x, v1.x, 1e-4f) << "nothing more after the first step";
    }
}

TEST(PhysicsContactTest, AThrownBoxLands) {
    Engine e;
    testscene::Floor(e);
    GameObject& holder = e.CreateGameObject("PlaceHolder");
    holder.transform().setPosition({0, 1.5f, 0});
    holder.transform().setEulerAngles({0, 90, 0});
    GameObject& box = testscene::Box(e, "Box", Vector3(0), Vector3(0.5f, 0.4f, 0.4f), true);
    // False keeps the local pose, so the box at local zero sits in the holder and takes over its
    // position and its 90 degree turn.
    box.transform().SetParent(&holder.transform(), false);
    auto& rb = *box.GetComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i) {
        // Moves the holder 1 cm a frame along z, to 0.29. The box is driven through its parent
        // alone; nothing here sets its own position.
        holder.transform().setPosition({0, 1.5f, float(i) * 0.01f});  // carried along
        e.Step();
    }
    EXPECT_NEAR(box.transform().position().y, 1.5f, 1e-6f) << "held boxes do not fall";
    // Thrown as the game throws it: detach, dynamic again, a push along its own forward axis.
    box.transform().SetParent(nullptr, true);
    // From here on the simulation moves the body. It is detached first, so that no parent pulls at
    // its pose, and the force comes after the switch to dynamic.
    rb.isKinematic = false;
    rb.AddRelativeForce({0, 0, 10});
    const Vector3 start = box.transform().position();
    for (int i = 0; i < 180; ++i) e.Step();
    const Vector3 end = box.transform().position();
    EXPECT_NEAR(end.y, 0.2f, 0.02f) << "resting on the floor";
    EXPECT_GT(end.x - start.x, 0.03f) << "pushed along its forward, +x";
    // The upper bound tells a gentle push from a hard one: the box falls just 1.3 m, from 1.5 to
    // its half-height of 0.2, so it has little time to drift.
    EXPECT_LT(end.x - start.x, 0.5f);
    // Being carried along z must not turn into speed: 1 cm a frame is 0.6 m/s, which would take
    // the box far past this 1 cm tolerance during the fall.
    EXPECT_NEAR(end.z, start.z, 0.01f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0, 1e-3f);
}

// Counts the taps its object receives; can disable its own collider as the product scan does.
class TapLog : public Component {
    ENGINE_CLASS(TapLog)
public:
    int taps = 0;
    bool disableOnTap = false;
    void OnMouseDown() override {
        // Counted before the collider goes off, so the tap that disables it is included.
        ++taps;
        // Looks the collider up on the object, so two TapLogs on one object act on the same
        // collider.
        if (disableOnTap) gameObject().GetComponent<Collider>()->setEnabled(false);
    }
};

TEST(PhysicsContactTest, TapsReachTheFirstColliderUnderThePoint) {
    struct Case {
        const char* name;
        std::function<void(GameObject& front, GameObject& back, Camera& cam, FrameInput& in)> setup;
        int front, back;
        bool consumed;
    };
    // A tap at 640, 360 looks down the camera's axis, where both boxes stand, the front one with
    // its near face at z = 2.75 and the back one at 5.5. The expected values are the taps each box
    // counts and whether the frame's first pointer event ends up consumed. The tap a widget took
    // enters already consumed, so it reaches neither box and stays true.
    const Case cases[] = {
        {"the nearer one", [](auto&, auto&, auto&, FrameInput& in) { in.tap(640, 360); }, 1, 0, true},
        {"two taps, the first disables what it hit",
         [](GameObject& f, auto&, auto&, FrameInput& in) {
             f.GetComponent<TapLog>()->disableOnTap = true;
             in.tap(640, 360);
             in.tap(640, 360);
         },
         1, 1, true},
        {"a tap a widget took",
         [](auto&, auto&, auto&, FrameInput& in) {
             in.tap(640, 360);
             in.pointer.back().consumed = true;
         },
         0, 0, true},
        {"the front on the ignore-raycast layer", [](GameObject& f, auto&, auto&, FrameInput& in) { f.layer = 2; in.tap(640, 360); }, 0, 1, true},
        {"the front switched off", [](GameObject& f, auto&, auto&, FrameInput& in) { f.SetActive(false); in.tap(640, 360); }, 0, 1, true},
        {"beside both", [](auto&, auto&, auto&, FrameInput& in) { in.tap(10, 10); }, 0, 0, false},
        {"a wider view brings the back box to another point",
         [](auto&, GameObject& b, Camera& cam, FrameInput& in) {
             // The view is widened before the screen point is worked out, so the tap passes only
             // if both use the new angle. The back box at x = 3, z = 6 lies on a ray that is at x
             // = 1.5 when it passes z = 3, well clear of the front box, which ends at 0.25.
             cam.fieldOfView = 85;
             b.transform().setPosition({3, 0, 6});
             const Vector3 s = cam.WorldToScreenPoint(b.transform().position());
             in.tap(s.x, s.y);
         },
         0, 1, true},
        {"pointer moves are not taps",
         [](auto&, auto&, auto&, FrameInput& in) { in.pointer.push_back({PointerPhase::Move, 640, 360, 0, false}); }, 0, 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject& camGo = e.CreateGameObject("Camera");
        auto& cam = camGo.AddComponent<Camera>();
        GameObject& front = e.CreateGameObject("Front");
        front.transform().setPosition({0, 0, 3});
        front.AddComponent<BoxCollider>(Vector3(0), Vector3(0.5f));
        auto& frontLog = front.AddComponent<TapLog>();
        GameObject& back = e.CreateGameObject("Back");
        back.transform().setPosition({0, 0, 6});
        back.AddComponent<BoxCollider>(Vector3(0), Vector3(1.f));
        auto& backLog = back.AddComponent<TapLog>();
        // Lets the scene run one frame first. The changes setup makes afterwards must then count
        // for a tap in the very next frame.
        e.Step();
        FrameInput in;
        c.setup(front, back, cam, in);
        e.Step(in);
        EXPECT_EQ(frontLog.taps, c.front);
        EXPECT_EQ(backLog.taps, c.back);
        // Read from the engine's input, since that is where the frame's events are marked. The
        // check for an empty list is needed because front() on an empty vector is undefined.
        EXPECT_EQ(e.input().pointer.empty() ? false : e.input().pointer.front().consumed, c.consumed);
    }
}

TEST(PhysicsContactTest, ATapStopsOnceItsColliderGoesOff) {
    // Two components take the tap; the first switches the collider off (a scanned product):
    // the second, later in the list, and a second tap of the same frame get nothing.
    Engine e;
    e.CreateGameObject("Camera").AddComponent<Camera>();
    GameObject& product = e.CreateGameObject("Product");
    product.transform().setPosition({0, 0, 3});
    product.AddComponent<BoxCollider>(Vector3(0), Vector3(0.5f));
    auto& first = product.AddComponent<TapLog>();
    auto& second = product.AddComponent<TapLog>();
    // The order of adding matters here. If the second log did the disabling instead, both would
    // have counted one tap before the collider went off.
    first.disableOnTap = true;
    e.Step();
    FrameInput in;
    in.tap(640, 360);
    in.tap(640, 360);
    e.Step(in);
    EXPECT_EQ(first.taps, 1);
    EXPECT_EQ(second.taps, 0);
}

TEST(PhysicsContactTest, BodiesAndCollidersComeAndGoInAnyOrder) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        std::function<void(GameObject&)> midway;  // after a few frames
        // A negative value means no fixed height: the box must stay where it was when midway ran.
        float expectY;
        // Distance from the box's centre to its top, used to check the downward ray. The default
        // fits a collider of edge length 1, and the case that grows its box to a height of 2 sets
        // 1.
        float halfHeight = 0.5f;
    };
    // A unit box rests with its centre at 0.5, and one grown to height 2 rests at 1. With its body
    // off the box stays at 3 as a static collider. The cases that use midway change things in
    // mid-air, so the body and collider must be joined up again without losing the fall.
    const Case cases[] = {
        {"collider, then body", [](GameObject& g) { g.AddComponent<BoxCollider>(); g.AddComponent<Rigidbody>(); }, nullptr, 0.5f},
        {"body, then collider", [](GameObject& g) { g.AddComponent<Rigidbody>(); g.AddComponent<BoxCollider>(); }, nullptr, 0.5f},
        {"body switched off: a static box",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>();
             g.AddComponent<Rigidbody>().setEnabled(false);
         },
         nullptr, 3.f},
        {"body switched off in the air, then on",
         [](GameObject& g) { g.AddComponent<BoxCollider>(); g.AddComponent<Rigidbody>(); },
         [](GameObject& g) {
             g.GetComponent<Rigidbody>()->setEnabled(false);
             g.transform().setPosition({0, 3, 0});
             g.GetComponent<Rigidbody>()->setEnabled(true);
         },
         0.5f},
        {"collider off and on while falling",
         [](GameObject& g) { g.AddComponent<BoxCollider>(); g.AddComponent<Rigidbody>(); },
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->setEnabled(false);
             g.GetComponent<BoxCollider>()->setEnabled(true);
         },
         0.5f},
        {"its box grows while falling",
         [](GameObject& g) { g.AddComponent<BoxCollider>(); g.AddComponent<Rigidbody>(); },
         [](GameObject& g) { g.GetComponent<BoxCollider>()->size = Vector3(1, 2, 1); }, 1.f, 1.f},
        {"made kinematic in the air stops there",
         [](GameObject& g) { g.AddComponent<BoxCollider>(); g.AddComponent<Rigidbody>(); },
         [](GameObject& g) { g.GetComponent<Rigidbody>()->isKinematic = true; }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        testscene::Floor(e);
        GameObject& g = e.CreateGameObject("Box");
        g.transform().setPosition({0, 3, 0});
        c.build(g);
        for (int i = 0; i < 10; ++i) e.Step();
        // Taken just before midway, after ten frames of falling, so the kinematic case is compared
        // with the height at which it was switched and not with the start of 3.
        const float heldAt = g.transform().position().y;
        // The first cases pass nullptr, which leaves the std::function empty, so it must be tested
        // before the call.
        if (c.midway) c.midway(g);
        for (int i = 0; i < 150; ++i) e.Step();
        const float y = g.transform().position().y;
        if (c.expectY < 0) {
            EXPECT_NEAR(y, heldAt, 1e-5f);
        } else {
            EXPECT_NEAR(y, c.expectY, 0.02f);
        }
        RaycastHit hit;
        // The ray comes straight down from y = 10, so the first thing it meets is the box's top:
        // 0.5 + 0.5 = 1 for a resting unit box, 3.5 for the static one.
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
        EXPECT_EQ(hit.gameObject(), &g) << "the world has the box where its Transform is";
        EXPECT_NEAR(hit.point.y, y + c.halfHeight, 0.01f);
    }
}

TEST(PhysicsContactTest, ABoxOnAMovedShelfFalls) {
    Engine e;
    testscene::Floor(e);
    GameObject& shelf = e.CreateGameObject("Shelf");
    shelf.transform().setPosition({0, 1, 0});
    shelf.AddComponent<BoxCollider>(Vector3(0), Vector3(2, 0.1f, 1));
    GameObject& box = testscene::Box(e, "Box", {0, 1.3f, 0});
    for (int i = 0; i < 240; ++i) e.Step();
    // The point of the test is a sleeping box that loses its support. If it were still awake here,
    // falling later would prove nothing, so the test stops.
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    // The shelf's top is at 1 + 0.05, and the box's half-height of 0.2 puts its centre at 1.25.
    EXPECT_NEAR(box.transform().position().y, 1.25f, 0.02f);
    // The shelf is 2 wide, so at x = 5 it covers 4 to 6 and is out from under the box. It has no
    // body, so it is the change of its Transform that has to wake the sleeper.
    shelf.transform().setPosition({5, 1, 0});  // the rack is carried off
    for (int i = 0; i < 120; ++i) e.Step();
    EXPECT_NEAR(box.transform().position().y, 0.2f, 0.02f);
}
