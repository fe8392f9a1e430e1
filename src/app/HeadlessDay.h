#pragma once
// Without a display the game still plays: one day of the store, headless, in the simulator.

#include <cstdint>
#include <string>

namespace app {

class HeadlessDay {
public:
    /// Plays one day with the game's scenes and prints its summary, recording it into record
    /// when one is named; returns the exit status. With autopilot the autopilot plays it, else
    /// the built-in cashier serves the desk.
    static int run(const std::string& dataDir, std::uint64_t seed, const std::string& record = "",
                   bool autopilot = false);
};

}  // namespace app
