/*
 * Plays a single day in the simulator without a window and turns the outcome, including any
 * trouble with the recording, into an exit status.
 */
#include "app/HeadlessDay.h"

#include <fstream>
#include <iostream>

#include "content/Game.h"
#include "sim/DayRunner.h"
#include "sim/Simulator.h"

namespace app {

int HeadlessDay::run(const std::string& dataDir, std::uint64_t seed, const std::string& record, bool autopilot) {
    sim::SimOptions options;
    options.seed = seed;
    options.autopilot = autopilot;
    options.dataDir = dataDir;
    std::ofstream file;
    // Opened before the day is played, so an unwritable path fails at once.
    if (!record.empty()) {
        file.open(record, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "store-game: cannot write the recording '" << record << "'" << std::endl;
            return 1;
        }
    }
    sim::Simulator simulator(options, content::Game::start, std::cout, std::cerr);
    if (file.is_open()) simulator.recordTo(file);
    simulator.start();
    int status = sim::runDays(simulator, 1, std::cout);
    if (file.is_open()) {
        simulator.finishRecording();
        // Flushed before the check, so that errors in buffered writes show up too. A nonzero
        // status from the day itself is kept.
        file.flush();
        if (!simulator.recordingGood() || !file) {
            std::cerr << "store-game: cannot write the recording '" << record << "'" << std::endl;
            if (status == 0) status = 1;
        }
    }
    return status;
}

}  // namespace app
