// A minute of a busy store, twice from the same seed: the same positions bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/PhysicsTestScene.h"
#include "platform/core/Random.h"

using namespace eng;

namespace {

// Sends its agent to random points of the room, a new one on each arrival.
class Wanderer : public Component {
    ENGINE_CLASS(Wanderer)
public:
    NavMeshAgent* agent = nullptr;
    Vector3 target{0};
    void Start() override {
        // Fetched once, so the NavMeshAgent must be on the object by the time Start runs; Update
        // uses the pointer unchecked.
        agent = gameObject().GetComponent<NavMeshAgent>();
        pick();
    }
    // Draws from the same random stream as the scene set-up and the throws, so the order in which
    // wanderers arrive shifts the later numbers.
    void pick() { target = Vector3(Random::Range(-4.f, 4.f), 0, Random::Range(-4.f, 4.f)); }
    void Update() override {
        const Vector3 p = transform().position();
        // Compared exactly, so a new target is drawn only once the agent stands precisely on the
        // old one. Height is left out.
        if (p.x == target.x && p.z == target.z) pick();
        agent->SetDestination(target);
    }
};

// Builds the scene, plays it for 3600 frames and returns the final poses as one flat list of
// floats. The seed goes into the config before the Engine is made, and the random draws follow.
std::vector<float> run(std::uint64_t seed) {
    EngineConfig cfg;
    cfg.seed = seed;
    Engine e(cfg);
    testscene::Floor(e);
    testscene::Room(e, 10, 1.6f);
    GameObject& rack = testscene::Rack(e, "Rack", {-2, 0, 1}, 90);
    testscene::Rack(e, "Rack2", {2, 0, -1});
    for (int i = 0; i < 12; ++i) {
        GameObject& b = testscene::Box(e, "Box" + std::to_string(i),
                                       {Random::Range(-4.f, 4.f), Random::Range(1.f, 4.f), Random::Range(-4.f, 4.f)});
        b.transform().setEulerAngles({Random::Range(0.f, 90.f), Random::Range(0.f, 360.f), 0});
    }
    for (int i = 0; i < 8; ++i) {
        GameObject& npc = e.CreateGameObject("NPC" + std::to_string(i));
        npc.transform().setPosition({Random::Range(-3.f, 3.f), 0, -7});
        npc.AddComponent<NavMeshAgent>();
        npc.AddComponent<Wanderer>();
    }
    FirstPersonController& player = testscene::Player(e, {0, 0, -2});
    // Taken once the scene is complete, so the order of the list, and with it the order of the
    // result, is fixed for the run.
    std::vector<GameObject*> all;
    for (auto& o : e.objects()) all.push_back(o.get());
    for (int f = 0; f < 60 * 60; ++f) {
        FrameInput in;
        in.moveY = 1;
        in.lookDx = 1.5f;
        // Happens at frames 300, 900 and so on to 3300: six moves.
        if (f % 600 == 300) rack.transform().setPosition({Random::Range(-3.f, 3.f), 0, Random::Range(-3.f, 3.f)});
        if (f % 240 == 100) {  // throw a box now and then
            // The index relies on the integer Range leaving out its upper bound. The pick may be
            // an object without a body; the number is drawn all the same.
            auto* rb = all[std::size_t(Random::Range(0, int(all.size())))]->GetComponent<Rigidbody>();
            if (rb) rb->AddRelativeForce({0, 200, 300});
        }
        e.Step(in);
    }
    std::vector<float> state;
    for (auto* o : all) {
        const Vector3 p = o->transform().position();
        const Quaternion q = o->transform().rotation();
        state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    const Vector3 pp = player.transform().position();
    state.insert(state.end(), {pp.x, pp.z, player.yaw()});
    return state;
}

}  // namespace

TEST(PhysicsDeterminismTest, SameSeedSameMinuteBitForBit) {
    const auto a = run(7);
    const auto b = run(7);
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, so even 0 and -0 count as different. The size check before it keeps memcmp
    // within both lists.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    const auto c = run(8);
    ASSERT_EQ(a.size(), c.size());
    EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0) << "the seed matters";
}
