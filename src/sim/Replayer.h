#pragma once
// Plays a recording (sim/Recording.h) back on a simulator: from the stored values the recorded
// run started with, in the simulator's own data folder, the same frames with the same times
// and input and everything the host did between them, checking the state against the
// recording's digests on the way and at the end.

#include <iosfwd>
#include <string>

#include "sim/Recording.h"
#include "sim/Simulator.h"

namespace sim {

class Replayer {
public:
    /// Reads the whole recording: its header, whether this build made it, and every line to its
    /// end line; false with why, one line.
    static bool check(std::istream& in, RecordingHeader& header, std::string& why);
    /// The simulator's options for the recorded run: its seed, screen, reachability and layout.
    static void configure(const RecordingHeader& header, SimOptions& options);
    /// Writes the recorded stored values into the simulator's data folder, starts its engine and
    /// plays the recording from the start of in (checked first); false with why when the replay
    /// leaves the recorded run. frames gets the frames played.
    static bool play(Simulator& sim, std::istream& in, std::string& why, long& frames);
};

}  // namespace sim
