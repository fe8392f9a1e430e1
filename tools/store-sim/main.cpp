// store-sim: the game's scenes, headless, with the fixed step.
#include <fstream>
#include <iostream>
#include <string>

#include "sim/DayRunner.h"
#include "sim/Simulator.h"
#include "content/Game.h"
#include "platform/core/TextFormat.h"

namespace {

constexpr const char* kUsage =
    "usage: store-sim [--seed N] [--data DIR] [--screen WxH] [--script FILE|-] [--days N]";

int usage() {
    std::cerr << kUsage << std::endl;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sim::SimOptions options;
    std::string script;
    bool haveScript = false;
    int days = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--seed") {
            int seed = 0;
            if (!value(v) || !eng::parseIntStrict(v, seed) || seed < 0) return usage();
            options.seed = std::uint64_t(seed);
        } else if (arg == "--data") {
            if (!value(v) || v.empty()) return usage();
            options.dataDir = v;
        } else if (arg == "--screen") {
            if (!value(v)) return usage();
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !eng::parseIntStrict(v.substr(0, x), w) ||
                !eng::parseIntStrict(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
                return usage();
            options.screenWidth = w;
            options.screenHeight = h;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return usage();
            script = v;
            haveScript = true;
        } else if (arg == "--days") {
            if (!value(v) || !eng::parseIntStrict(v, days) || days < 1) return usage();
        } else {
            return usage();
        }
    }

    std::ifstream file;
    if (haveScript && script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "store-sim: cannot read script '" << script << "'" << std::endl;
            return usage();
        }
    }

    sim::Simulator simulator(options, content::Game::start, std::cout, std::cerr);
    simulator.start();
    int status = 0;
    if (haveScript) status = simulator.runScript(script == "-" ? std::cin : file);
    if (days > 0) {
        const int dayStatus = sim::runDays(simulator, days, std::cout);
        if (dayStatus != 0) status = dayStatus;
    }
    return status;
}
