// Navigation in a store-sized scene: building the mesh, and a frame of 50 walking customers.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/PhysicsTestScene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/core/Random.h"

using namespace eng;

namespace {

// Times the whole mesh rebuild over a scene that doesn't change between rounds, so the counters
// read after the loop describe any one of the builds.
void BM_BuildStoreNavMesh(benchmark::State& state) {
    Engine e;
    testscene::Store(e);
    NavMesh& nav = e.system<NavMesh>();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
    state.counters["tiles"] = double(nav.tileCount());
    state.counters["obstacles"] = double(nav.obstacleCount());
}
BENCHMARK(BM_BuildStoreNavMesh)->Unit(benchmark::kMillisecond);

void BM_Step50WalkingAgents(benchmark::State& state) {
    Engine e;
    testscene::Store(e);
    NavMesh& nav = e.system<NavMesh>();
    nav.Build();
    // Standing points in the aisles and in front of the desk, as customers use them.
    std::vector<Vector3> points;
    // Four rows of five columns give 20 points, with x from -7 to 7 and z from -4.5 to 4.5.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) points.emplace_back(-7.f + float(col) * 3.5f, 0, -4.5f + float(row) * 3.f);
    struct Walker {
        NavMeshAgent* agent;
        Vector3 target;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 50; ++i) {
        GameObject& go = e.CreateGameObject("NPC");
        // Agents beyond the first 20 reuse the points with a sideways shift, so no two start on
        // the same spot: agent 45 takes point 5 moved by 0.4 * 2 = 0.8.
        go.transform().setPosition(points[std::size_t(i) % points.size()] + Vector3(0.4f * float(i / 20), 0, 0));
        walkers.push_back({&go.AddComponent<NavMeshAgent>(), points[std::size_t(Random::Range(0, int(points.size())))]});
    }
    long arrivals = 0;
    for (auto _ : state) {
        for (auto& w : walkers) {
            // The new target is drawn from all the points and may be the one just reached.
            if (w.agent->hasArrived()) {
                w.target = points[std::size_t(Random::Range(0, int(points.size())))];
                ++arrivals;
            }
            w.agent->SetDestination(w.target);  // every frame, as the customers do
        }
        // A fixed step keeps the distance walked per iteration independent of the machine's speed.
        nav.step(1.f / 60.f);
    }
    // A total for the whole run, so it grows with the iteration count.
    state.counters["arrivals"] = double(arrivals);
}
BENCHMARK(BM_Step50WalkingAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
