// One frame of the engine: an empty scene, and one with 1,000 objects and 5,000 pending timers.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

class Ticker : public Component {
    ENGINE_CLASS(Ticker)
public:
    int n = 0;
    void Update() override { ++n; }
    void Tick() { ++n; }
    static void Reflect(MethodTable& m) { m.add("Tick", &Ticker::Tick); }
};

void BM_EmptyFrame(benchmark::State& state) {
    Engine e;
    for (auto _ : state) e.Step();
    state.SetLabel("per frame");
}
BENCHMARK(BM_EmptyFrame);

void BM_BusyFrame(benchmark::State& state) {
    Engine e;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        auto& go = e.CreateGameObject("obj" + std::to_string(i));
        tickers.push_back(&go.AddComponent<Ticker>());
    }
    // 5,000 timers spread far enough ahead that they stay pending, each repeating.
    for (int i = 0; i < 5000; ++i)
        tickers[std::size_t(i % 1000)]->InvokeRepeating("Tick", 1000.f + float(i) * 0.01f, 60.f);
    e.Step();
    for (auto _ : state) e.Step();
    state.counters["pending"] = double(e.scheduler().pending());
    state.SetLabel("1000 objects, 5000 timers, per frame");
}
BENCHMARK(BM_BusyFrame);

}  // namespace
