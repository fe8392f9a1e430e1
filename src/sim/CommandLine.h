#pragma once
// store-sim's command line: the options, their help, and one line saying what is wrong with a
// bad one.

#include <fstream>
#include <string>
#include <vector>

#include "sim/Simulator.h"

namespace sim {

struct CommandLine {
    SimOptions options;
    std::string script;  // a file, "-" for standard input, empty for none
    int days = 0;
    std::string record;  // a file to write the run's recording to; empty: nothing is recorded
    std::string replay;  // a recording to play back first; empty: none
    bool help = false;
    std::string error;  // set when the command line is bad: what is wrong, in one line

    /// Parses the arguments after the program name; stops at the first bad one or at --help.
    static CommandLine parse(const std::vector<std::string>& args);
    /// The usage line.
    static const char* usage();
    /// The usage line and one line per option.
    static std::string helpText();
};

/// Opens a file for reading; false, with the bare reason, for a folder or a file that cannot be read.
bool openForReading(const std::string& path, std::ifstream& file, std::string& why);
/// Opens a script file for reading; false, with why, for a folder or a file that cannot be read.
bool openScript(const std::string& path, std::ifstream& file, std::string& why);

}  // namespace sim
