#pragma once
// Short hashes of what a replay must reproduce: the stored values, and where every object is.
// Two runs that agree to the bit give the same hashes; a recording carries them, so a replay
// that leaves the recorded run is noticed where it does.

#include <string>

#include "platform/core/Engine.h"

namespace sim {

class StateDigest {
public:
    /// Every stored value (key, type, value) in key order, as 16 hex digits.
    static std::string prefs(const eng::PrefValues& values);
    /// Every live object in creation order: its id, name, whether it is active, its local
    /// position, rotation and scale and a widget's anchors, pivot, place and size, to the bit,
    /// as 16 hex digits.
    static std::string poses(const eng::Engine& engine);
};

}  // namespace sim
