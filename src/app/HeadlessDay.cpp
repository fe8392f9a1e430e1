#include "app/HeadlessDay.h"

#include <iostream>

#include "content/Game.h"
#include "sim/DayRunner.h"
#include "sim/Simulator.h"

namespace app {

int HeadlessDay::run(const std::string& dataDir, std::uint64_t seed, bool autopilot) {
    sim::SimOptions options;
    options.seed = seed;
    options.autopilot = autopilot;
    options.dataDir = dataDir;
    sim::Simulator simulator(options, content::Game::start, std::cout, std::cerr);
    simulator.start();
    return sim::runDays(simulator, 1, std::cout);
}

}  // namespace app
