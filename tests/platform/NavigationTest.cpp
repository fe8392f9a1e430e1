// Walking agents: around obstacles, rerouted by moved racks, through a doorway in a crowd, and
// always landing exactly on their destination's x and z.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/PhysicsTestScene.h"

using namespace eng;

namespace {

// The position is set before the agent is added, so the component starts out where the walker is
// meant to stand and not at the origin.
NavMeshAgent& agentAt(Engine& e, const std::string& name, Vector3 pos) {
    GameObject& go = e.CreateGameObject(name);
    go.tag = "NPC";
    go.transform().setPosition(pos);
    return go.AddComponent<NavMeshAgent>();
}

// Compares floats exactly on purpose, since an agent must end on the very x and z it was given.
// The height is left out of the comparison.
bool onSpot(const NavMeshAgent& a, const Vector3& p) {
    const Vector3 q = a.transform().position();
    return q.x == p.x && q.z == p.z;
}

// Whether a point lies in a rack's footprint (turned by yaw degrees), shrunk by `inset`.
bool insideFootprint(const Vector3& p, const GameObject& rack, Vector3 size, float inset) {
    // Moving the point into the rack's own axes undoes its turn, so two plain range checks are
    // enough. With a width of 4 and an inset of 0.1, a point counts as inside while its local x is
    // under 1.9 either way.
    const Vector3 local = glm::inverse(rack.transform().rotation()) * (p - rack.transform().position());
    return std::fabs(local.x) < size.x * 0.5f - inset && std::fabs(local.z) < size.z * 0.5f - inset;
}

}  // namespace

TEST(NavigationTest, BuildsFromSurfacesAndCarvesRacks) {
    Engine e;
    testscene::Floor(e);
    testscene::Room(e);
    GameObject& rack = testscene::Rack(e, "Rack", {0, 0, 0}, 30, {4, 2, 1});
    NavMesh& nav = e.system<NavMesh>();
    ASSERT_TRUE(nav.Build());
    EXPECT_GT(nav.tileCount(), 1);
    // Only the rack counts as an obstacle. The room's walls are part of what the mesh is built
    // from and do not add to this number.
    EXPECT_EQ(nav.obstacleCount(), 1);
    EXPECT_TRUE(nav.upToDate());
    struct Case {
        const char* name;
        Vector3 p;
        bool onMesh;
    };
    const Case cases[] = {
        {"open floor in the room", {3, 0, 3}, true},
        {"open floor outside", {0, 0, -8}, true},
        {"under the turned rack", rack.transform().TransformPoint({1.5f, 0, 0}), false},
        {"beside the turned rack", rack.transform().TransformPoint({0, 0, 1.5f}), true},
        {"inside a wall", {5, 0, 0}, false},
    };
    for (const auto& c : cases) {
        NavMeshHit hit;
        const bool found = NavMesh::SamplePosition(c.p, hit, 0.5f);
        // Sampling returns the nearest mesh point within 0.5, so a hit alone does not prove that
        // the point itself is on the mesh. It counts only if the hit lies within 0.05 of it,
        // measured flat.
        const bool on = found && std::hypot(hit.position.x - c.p.x, hit.position.z - c.p.z) < 0.05f;
        EXPECT_EQ(on, c.onMesh) << c.name;
    }
    std::vector<Vector3> corners;
    EXPECT_TRUE(nav.calculatePath({0, 0, -8}, {0, 0, 3}, corners)) << "in through the doorway";
    // A straight path has just its two ends, so more than two corners means that it bends on the
    // way through the doorway and past the rack.
    EXPECT_GT(corners.size(), 2u);
    EXPECT_FALSE(nav.calculatePath({0, 0, -8}, {20, 0, 20}, corners)) << "off the floor";
}

// Whether the crowd steers every frame or at its own slower rate, the agent moves every frame
// once it walks and lands exactly on its goal.
class CrowdRateTest : public ::testing::TestWithParam<float> {};

// Zero steers the crowd in every frame. At 60 frames a second the others steer every 2, 4 and 6
// frames, and the agent has to keep moving in the frames between.
INSTANTIATE_TEST_SUITE_P(NavigationTest, CrowdRateTest, ::testing::Values(0.f, 1.f / 30.f, 1.f / 15.f, 0.1f));

TEST_P(CrowdRateTest, WalksAroundARackAndStandsExactlyOnItsGoal) {
    Engine e;
    e.system<NavMesh>().crowdStep = GetParam();
    testscene::Floor(e);
    const Vector3 rackSize(4, 2, 0.6f);
    GameObject& rack = testscene::Rack(e, "Rack", {0, 0, 0}, 0, rackSize);
    // The uneven decimals make sure that landing exactly on the goal cannot come from a round grid
    // value.
    const Vector3 goal(0.123f, 0, 3.456f);
    NavMeshAgent& a = agentAt(e, "Customer", {0, 0, -3});
    float widest = 0;
    bool walked = false;
    int frames = 0, still = 0;
    for (; frames < 900 && !onSpot(a, goal); ++frames) {
        a.SetDestination(goal);  // every frame, as the customers do
        const Vector3 before = a.transform().position();
        e.Step();
        const Vector3 p = a.transform().position();
        widest = std::max(widest, std::fabs(p.x));
        EXPECT_FALSE(insideFootprint(p, rack, rackSize, 0.f)) << "frame " << frames;
        // Counts the frames that left the walker where it was. The flag is raised only after this
        // check, once the speed has passed 1, so waiting for the first path is not held against
        // it.
        if (walked && p == before) ++still;
        walked |= glm::length(a.velocity()) > 1.f;
    }
    EXPECT_EQ(still, 0) << "frames without a step while walking";
    ASSERT_TRUE(onSpot(a, goal)) << a.transform().position().x << " " << a.transform().position().z;
    // The rack reaches 2 to either side of the straight line, so the walker's centre must have
    // been further out than that at some point.
    EXPECT_GT(widest, rackSize.x * 0.5f) << "it went round the end of the rack";
    EXPECT_TRUE(walked);
    EXPECT_TRUE(a.hasArrived());
    EXPECT_EQ(a.remainingDistance(), 0);
    EXPECT_EQ(a.velocity(), Vector3(0));
    EXPECT_FALSE(a.pathPending());
    // The goal is set again in every frame for two more seconds. Repeating a destination already
    // reached must not start a new path or nudge the agent off its spot.
    for (int i = 0; i < 120; ++i) {
        a.SetDestination(goal);
        e.Step();
    }
    EXPECT_TRUE(onSpot(a, goal)) << "standing still on the spot";
}

TEST(NavigationTest, AMovedRackReroutesAWalker) {
    Engine e;
    testscene::Floor(e);
    // A wall across the floor with two gaps, at x -3 and x +3.
    testscene::Wall(e, "W1", {-7, 0, 0}, {6, 2.5f, 0.2f});
    // The walls cover x -10 to -4, -2 to 2 and 4 to 10, which leaves two gaps, each 2 wide.
    testscene::Wall(e, "W2", {0, 0, 0}, {4, 2.5f, 0.2f});
    testscene::Wall(e, "W3", {7, 0, 0}, {6, 2.5f, 0.2f});
    // At 2.6 wide the rack covers x -4.3 to -1.7 once it is centred on -3, so it closes the left
    // gap completely.
    const Vector3 rackSize(2.6f, 2, 0.6f);
    GameObject& rack = testscene::Rack(e, "Rack", {-3, 0, 6}, 0, rackSize);
    const Vector3 goal(-3, 0, 5);
    NavMeshAgent& a = agentAt(e, "Customer", {-3, 0, -5});
    float crossedAt = 0;
    bool crossed = false, moved = false;
    for (int f = 0; f < 1200 && !onSpot(a, goal); ++f) {
        // Ten frames in, the walker is already heading for the left gap, which lies straight
        // between its start and its goal. The drop therefore has to change a path in use.
        if (f == 10) {
            rack.transform().setPosition({-3, 0, 0});  // the player drops it into the left gap
            moved = true;
        }
        a.SetDestination(goal);
        const Vector3 before = a.transform().position();
        e.Step();
        const Vector3 p = a.transform().position();
        if (!crossed && before.z < 0 && p.z >= 0) crossed = true, crossedAt = p.x;
        // Until the mesh has taken in the move, the agent may still follow the old path, so the
        // footprint is checked only while the mesh is up to date.
        if (moved && e.system<NavMesh>().upToDate()) {
            EXPECT_FALSE(insideFootprint(p, rack, rackSize, 0.f)) << "frame " << f;
        }
    }
    ASSERT_TRUE(onSpot(a, goal));
    ASSERT_TRUE(crossed);
    // The left gap lies at x -4 to -2 and the right one at 2 to 4, so any crossing beyond 1.5 can
    // only be the right one.
    EXPECT_GT(crossedAt, 1.5f) << "it went through the right gap";
}

TEST(NavigationTest, ACrowdThroughADoorwayAllLandOnTheirPoints) {
    Engine e;
    testscene::Floor(e);
    testscene::Room(e, 10, 1.2f);
    // Six agents share two points, so three of them have to end on exactly the same x and z.
    // Keeping their distance from each other must not stop the later ones from landing.
    const Vector3 points[] = {{-2.f, 0, 2.f}, {2.5f, 0, 1.25f}};
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) agents.push_back(&agentAt(e, "NPC" + std::to_string(i), {-3.f + float(i) * 1.2f, 0, -8}));
    // Holds the frame in which each agent first stood on its point, with -1 for not yet. Later
    // pushes do not clear it, which is why the second loop checks that they stay.
    std::vector<int> arrivedAt(agents.size(), -1);
    for (int f = 0; f < 60 * 40; ++f) {
        for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(points[i % 2]);
        e.Step();
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (arrivedAt[i] < 0 && onSpot(*agents[i], points[i % 2])) arrivedAt[i] = f;
        if (std::all_of(arrivedAt.begin(), arrivedAt.end(), [](int v) { return v >= 0; })) break;
    }
    for (std::size_t i = 0; i < agents.size(); ++i) EXPECT_GE(arrivedAt[i], 0) << agents[i]->gameObject().name;
    for (int f = 0; f < 120; ++f) {
        for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(points[i % 2]);
        e.Step();
    }
    for (std::size_t i = 0; i < agents.size(); ++i)
        EXPECT_TRUE(onSpot(*agents[i], points[i % 2])) << agents[i]->gameObject().name << " stays put";
}

// Two shoppers walking at each other down the same line, at the crowd's own rate: they steer
// round each other without touching, and both get where they were going.
TEST(NavigationTest, WalkersHeadOnSteerRoundEachOther) {
    Engine e;
    testscene::Floor(e);
    const Vector3 west(-4, 0, 0.01f), east(4, 0, -0.01f);
    NavMeshAgent& a = agentAt(e, "A", west);
    NavMeshAgent& b = agentAt(e, "B", east);
    float closest = 1e9f;
    int f = 0;
    // Both have to be on their goals in the same frame for the loop to end, so the first to arrive
    // must hold its place while the other finishes.
    for (; f < 60 * 20 && !(onSpot(a, east) && onSpot(b, west)); ++f) {
        a.SetDestination(east);
        b.SetDestination(west);
        e.Step();
        const Vector3 d = a.transform().position() - b.transform().position();
        closest = std::min(closest, std::hypot(d.x, d.z));
    }
    EXPECT_TRUE(onSpot(a, east) && onSpot(b, west)) << "after " << f << " frames";
    // Two equal agents touch when their centres are two radii apart. The smallest distance of the
    // whole walk is compared, so a brief overlap in passing counts too.
    EXPECT_GT(closest, 2 * a.radius) << "they touched: this close, centre to centre";
}

// Each case runs until the walker stands exactly on its goal. The callback gets the frame number
// and acts before that frame's step, so a case can change things in the middle of a walk.
TEST(NavigationTest, ArrivalCases) {
    struct Case {
        const char* name;
        Vector3 start, goal;
        std::function<void(Engine&, NavMeshAgent&, int frame)> each;  // runs before each frame
        bool withMesh = true;
    };
    const Case cases[] = {
        {"a goal inside a wall: placed from the nearest reachable point", {0, 0, -3}, {0, 0, 5},
         [](Engine&, NavMeshAgent& a, int) { a.SetDestination({0, 0, 5}); }},
        {"a goal inside a closed box of walls", {0, 0, -3}, {8, 0, 8},
         [](Engine&, NavMeshAgent& a, int) { a.SetDestination({8, 0, 8}); }},
        {"set once", {0, 0, -3}, {1, 0, 2},
         [](Engine&, NavMeshAgent& a, int f) {
             if (f == 0) a.SetDestination({1, 0, 2});
         }},
        {"set while asleep, walked once woken", {0, 0, -3}, {1, 0, 2},
         [](Engine&, NavMeshAgent& a, int f) {
             if (f == 0) a.gameObject().SetActive(false);
             // SetDestination returns false on a sleeping agent but still keeps the goal: nothing
             // sets it again after the wake at frame 5, and the walker must arrive all the same.
             if (f == 1) {
                 EXPECT_FALSE(a.SetDestination({1, 0, 2}));
             }
             if (f == 5) a.gameObject().SetActive(true);
         }},
        {"moved while asleep: starts from there", {0, 0, -3}, {-2, 0, -2},
         [](Engine&, NavMeshAgent& a, int f) {
             if (f == 0) a.SetDestination({-2, 0, -2});
             if (f == 3) a.gameObject().SetActive(false);
             if (f == 4) a.transform().setPosition({-2, 0, -1.5f});
             if (f == 5) a.gameObject().SetActive(true);
             if (f == 6) {
                 // One frame after waking, the walker must still be near z = -1.5, where it was
                 // put. Carrying on from the old spot near -3 would miss by far more than 0.2.
                 EXPECT_NEAR(a.transform().position().z, -1.5f, 0.2f);
             }
         }},
        {"a goal with a stopping distance", {0, 0, -3}, {2, 0, 3},
         [](Engine&, NavMeshAgent& a, int f) {
             a.stoppingDistance = 1.f;
             a.SetDestination({2, 0, 3});
             // Frame 0 is left out because no step has run since the goal was set. After that, the
             // walker may come no closer than about 1 until it has arrived, and then it is placed
             // on the goal itself.
             if (f > 0 && !a.hasArrived()) {
                 const Vector3 p = a.transform().position();
                 EXPECT_GT(std::hypot(p.x - 2.f, p.z - 3.f), 0.9f) << "placed once within 1 m";
             }
         }},
        {"stopped half way, then on again", {0, 0, -3}, {0, 0, 3},
         [](Engine&, NavMeshAgent& a, int f) {
             a.SetDestination({0, 0, 3});
             // Stopped from frame 30 up to and including 299. The goal is still set in every
             // frame, which must not override the stop, and the velocity is read in the last
             // stopped frame.
             a.isStopped = f >= 30 && f < 300;
             if (f == 299) {
                 EXPECT_EQ(a.velocity(), Vector3(0));
             }
         }},
        {"no mesh at all: straight there", {0, 0, -3}, {1, 0, 2},
         [](Engine&, NavMeshAgent& a, int) { a.SetDestination({1, 0, 2}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        if (c.withMesh) {
            testscene::Floor(e);
            // This wall is 2 deep around z = 5, so it fills z 4 to 6 and the first case's goal at
            // z = 5 lies in its middle.
            testscene::Wall(e, "Thick", {0, 0, 5}, {6, 2.5f, 2});
            // The four box walls close off the floor around (8, 8). The goal there has floor under
            // it, but no path leads in from outside.
            testscene::Wall(e, "BoxN", {8, 0, 9}, {4, 2.5f, 0.2f});
            testscene::Wall(e, "BoxS", {8, 0, 7}, {4, 2.5f, 0.2f});
            testscene::Wall(e, "BoxE", {10, 0, 8}, {0.2f, 2.5f, 2});
            testscene::Wall(e, "BoxW", {6, 0, 8}, {0.2f, 2.5f, 2});
        }
        NavMeshAgent& a = agentAt(e, "Walker", c.start);
        int f = 0;
        for (; f < 60 * 30 && !onSpot(a, c.goal); ++f) {
            c.each(e, a, f);
            e.Step();
        }
        EXPECT_TRUE(onSpot(a, c.goal)) << a.transform().position().x << " " << a.transform().position().z;
        // The loop allows 30 seconds but the walk must take under 20, so a slow arrival is
        // reported apart from none at all. The stopped case spends 270 of its 1200 frames
        // standing.
        EXPECT_LT(f, 60 * 20);
    }
}
