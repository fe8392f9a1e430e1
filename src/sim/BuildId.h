#pragma once
// The build's identity, fixed at build time: the source commit ("unknown" outside git), the
// build type, and a hash of the sources, build files and compiler. A recording carries it, and
// only the same build replays one exactly.

#include <string>

namespace sim {

class BuildId {
public:
    static const char* commit();
    static const char* type();
    static const char* sources();
    /// "COMMIT TYPE SOURCES", as a recording's header writes it.
    static std::string text();
    /// For messages: "COMMIT (TYPE, sources SOURCES)".
    static std::string describe(const std::string& text);
};

}  // namespace sim
