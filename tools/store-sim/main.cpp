// store-sim: the game's scenes, headless, with the fixed step.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/FieldTable.h"
#include "sim/CommandLine.h"
#include "sim/DayRunner.h"
#include "sim/Replayer.h"
#include "sim/Simulator.h"
#include "content/Game.h"

namespace {

// Checks the arguments and opens the input and recording files before the simulator is built, then
// replays a recording or starts the game, and after either one runs the script and the days. Input
// that cannot be used ends with 2, a replay that fails or a recording that cannot be written with
// 1, and otherwise the script and the days decide the status.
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
    // A dash stands for standard input, so there is no file to open for it.
    if (!cl.script.empty() && cl.script != "-" && !sim::openScript(cl.script, file, why)) return fail(why);

    sim::SimOptions options = cl.options;
    std::ifstream replay;
    if (!cl.replay.empty()) {
        // A recording that cannot be replayed is one line, before anything runs.
        sim::RecordingHeader header;
        const std::string head = "cannot replay " + eng::quotedInput(cl.replay) + ": ";
        if (!sim::openForReading(cl.replay, replay, why) || !sim::Replayer::check(replay, header, why)) {
            std::cerr << "store-sim: " << head << why << std::endl;
            return 2;
        }
        // The header adjusts the copied options, which has to happen before the simulator is
        // constructed from them.
        sim::Replayer::configure(header, options);
    }
    std::ofstream record;
    if (!cl.record.empty()) {
        record.open(cl.record, std::ios::binary | std::ios::trunc);
        if (!record) return fail("cannot write the recording " + eng::quotedInput(cl.record));
    }

    sim::Simulator simulator(options, content::Game::start, std::cout, std::cerr);
    if (record.is_open()) simulator.recordTo(record);
    int status = 0;
    if (replay.is_open()) {
        long frames = 0;
        if (!sim::Replayer::play(simulator, replay, why, frames)) {
            std::cerr << "store-sim: " << why << std::endl;
            return 1;
        }
        std::cout << "replay: " << frames << " frames, ended as recorded" << std::endl;
    } else {
        simulator.start();
        if (!simulator.startProblem().empty()) return fail(simulator.startProblem());
    }
    if (!cl.script.empty()) status = simulator.runScript(cl.script == "-" ? std::cin : file);
    if (cl.days > 0) {
        const int dayStatus = sim::runDays(simulator, cl.days, std::cout);
        // A clean run of days does not hide a script that failed, but a failing day replaces the
        // script's status.
        if (dayStatus != 0) status = dayStatus;
    }
    if (record.is_open()) {
        simulator.finishRecording();
        // Flushed before the stream is tested, so that a write error still waiting in the buffer
        // is noticed.
        record.flush();
        if (!simulator.recordingGood() || !record) {
            std::cerr << "store-sim: cannot write the recording " << eng::quotedInput(cl.record) << std::endl;
            // An earlier failure keeps its own status.
            if (status == 0) status = 1;
        }
    }
    return status;
}
