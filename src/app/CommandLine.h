#pragma once
// store-game [--data DIR] [--seed N] [--frames N] [--screenshot FILE] [--benchmark]

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    std::string dataDir;         // empty: the user's data folder
    std::uint64_t seed = 0;      // 0: from the clock, a fresh game each start
    bool seedGiven = false;
    long frames = 0;             // 0: until the window closes
    std::string screenshot;      // saved after the last frame
    bool benchmark = false;
    int width = 0, height = 0;   // 0: from the settings
    bool help = false;
    std::vector<std::string> calls;  // "TARGET.METHOD ARGS", run after the first frame

    std::string error;           // set when the arguments are malformed

    static constexpr const char* kUsage =
        "usage: store-game [--data DIR] [--seed N] [--frames N] [--screenshot FILE] [--benchmark] [--size WxH] [--call \"TARGET.METHOD ARGS\"]...";

    /// Parses the arguments after the program name.
    static CommandLine parse(const std::vector<std::string>& args);
};

}  // namespace app
