// store-sim: the game's scenes, headless, with the fixed step.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sim/CommandLine.h"
#include "sim/DayRunner.h"
#include "sim/Simulator.h"
#include "content/Game.h"

namespace {

int fail(const std::string& why) {
    std::cerr << "store-sim: " << why << "\n" << sim::CommandLine::usage() << std::endl;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto cl = sim::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) return fail(cl.error);
    if (cl.help) {
        std::cout << sim::CommandLine::helpText() << std::flush;
        return 0;
    }

    std::ifstream file;
    std::string why;
    if (!cl.script.empty() && cl.script != "-" && !sim::openScript(cl.script, file, why)) return fail(why);

    sim::Simulator simulator(cl.options, content::Game::start, std::cout, std::cerr);
    simulator.start();
    if (!simulator.startProblem().empty()) return fail(simulator.startProblem());
    int status = 0;
    if (!cl.script.empty()) status = simulator.runScript(cl.script == "-" ? std::cin : file);
    if (cl.days > 0) {
        const int dayStatus = sim::runDays(simulator, cl.days, std::cout);
        if (dayStatus != 0) status = dayStatus;
    }
    return status;
}
