// Physics in a store-sized scene: the aim ray, a long ray, the furniture overlap, a frame's step.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/PhysicsTestScene.h"
#include "platform/physics/Physics.h"
#include "platform/core/Random.h"

using namespace eng;

namespace {

struct Rays {
    std::vector<Vector3> origins, dirs;
};

// Draws the rays ahead of the timed loop, so random numbers and trigonometry stay out of the
// figure.
Rays makeRays(int n) {
    Rays r;
    for (int i = 0; i < n; ++i) {
        r.origins.emplace_back(Random::Range(-7.f, 7.f), Random::Range(1.2f, 1.7f), Random::Range(-7.f, 7.f));
        const float yaw = Random::Range(0.f, 6.283f), pitch = Random::Range(-0.6f, 0.3f);
        // Yaw and pitch give a vector of length 1, so the ray's distance is in world units; yaw 0
        // and pitch 0 give (0, 0, 1).
        r.dirs.emplace_back(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    }
    return r;
}

void raycast(benchmark::State& state, float distance, int mask) {
    Engine e;
    testscene::Store(e);
    e.Step();
    const Rays rays = makeRays(1024);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast(rays.origins[i], rays.dirs[i], hit, distance, mask);
        // The mask wraps only because 1024 is a power of two: 1023 + 1 = 1024, and 1024 & 1023 =
        // 0. It has to change together with the count given to makeRays.
        i = (i + 1) & 1023;
        benchmark::DoNotOptimize(hit);
    }
    // The share of rays that hit, as a percentage: 512 hits in 2048 iterations read 25.
    state.counters["hit%"] = benchmark::Counter(100.0 * hits / double(state.iterations()));
    state.counters["colliders"] = double(e.system<Physics>().colliderCount());
}

void BM_RaycastAimInStore(benchmark::State& state) {
    raycast(state, 2.f, LayerMask::GetMask("Interactable", "Product"));
}
BENCHMARK(BM_RaycastAimInStore);

void BM_RaycastLongInStore(benchmark::State& state) { raycast(state, 100.f, LayerMask::DefaultRaycastLayers); }
BENCHMARK(BM_RaycastLongInStore);

void BM_OverlapBoxInStore(benchmark::State& state) {
    Engine e;
    testscene::Store(e);
    e.Step();
    const Quaternion turn = QuaternionEuler({0, 90, 0});
    float x = -6;
    for (auto _ : state) {
        auto found = Physics::OverlapBox({x, 1, 0}, {1, 1, 0.3f}, turn, LayerMask::AllLayers);
        benchmark::DoNotOptimize(found.data());
        // The box slides from -6 to just past 6 in steps of 0.01, about 1,200 different queries
        // before it starts over.
        x = x > 6 ? -6 : x + 0.01f;
    }
}
BENCHMARK(BM_OverlapBoxInStore);

void BM_PhysicsFrameInStoreWith20Boxes(benchmark::State& state) {
    Engine e;
    testscene::Store(e);
    for (int i = 0; i < 20; ++i)
        testscene::Box(e, "Box" + std::to_string(i), {Random::Range(-6.f, 6.f), Random::Range(0.5f, 3.f), -6.5f});
    Physics& ph = e.system<Physics>();
    int frame = 0;
    for (auto _ : state) {
        // Physics is driven directly instead of through Step, so the rest of the engine's frame
        // isn't timed.
        ph.simulate(1.f / 60.f);
        ph.deliverContacts();
        // 120 frames of 1/60 s are 2 s of simulated time. The object search and the pushes run
        // inside the timed loop, spread over those frames.
        if (++frame % 120 == 0)  // keep them awake and moving
            for (auto* rb : e.FindObjectsOfType<Rigidbody>()) rb->AddForce({0, 400, 0});
    }
}
BENCHMARK(BM_PhysicsFrameInStoreWith20Boxes);

}  // namespace
