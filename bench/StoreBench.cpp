// The game's own step on the full store, headless: every rack stocked, the store open by day with
// the customer pool inside, shopping and queueing. Customers, physics, navigation and the game's
// HUD updates are all in the figure; nothing is drawn.
#include <benchmark/benchmark.h>

#include <sstream>

#include "content/Game.h"
#include "platform/core/Engine.h"
#include "sim/Simulator.h"

namespace {

void BM_FullStoreFrame(benchmark::State& state) {
    std::ostringstream out, err;
    sim::SimOptions options;
    options.stock = true;
    sim::Simulator s(options, [](eng::Engine& e) {
        content::Game::start(e);
        content::Game::unlockEveryRack(e);  // all ten racks up, so stocking fills them all
    }, out, err);
    s.start();
    for (const char* line : {"frames 1", "call GameManager.SetClockHours 10", "call GameManager.ManuallOpenStore",
                             "advance 40"})
        s.runLine(line, 0);
    for (auto _ : state) s.frames(1);
    state.SetLabel("stocked, open, customers inside, per frame");
}
// A fixed count, so every measured frame falls in the busy part of the day (50 s of its 120).
BENCHMARK(BM_FullStoreFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
