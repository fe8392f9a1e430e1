#pragma once
// Runs the real store scene in the simulator and reads it back as a script would. A line that
// fails fails the test, at the test's own line, unless the test asked for the failure.

#include <gtest/gtest.h>

#include <source_location>
#include <sstream>
#include <string>
#include <utility>

#include "content/Game.h"
#include "sim/Simulator.h"

struct StoreSim {
    using Where = std::source_location;

    std::ostringstream out, err;
    sim::Simulator sim;
    explicit StoreSim(sim::SimOptions o = {}, sim::GameSetup setup = content::Game::start)
        : sim(o, std::move(setup), out, err) {
        sim.start();
    }

    /// Runs one script line and returns what it printed (without the newline); a line that fails
    /// is a test failure and returns "error: ...".
    std::string run(const std::string& line, Where where = Where::current()) {
        std::string printed;
        if (!tryRun(line, printed)) {
            ADD_FAILURE_AT(where.file_name(), int(where.line())) << "script line failed: " << line << "\n" << printed;
            return "error: " + printed;
        }
        return printed;
    }
    /// Runs a line that must fail and returns its error message; a line that succeeds is a test failure.
    std::string runExpectingError(const std::string& line, Where where = Where::current()) {
        std::string printed;
        if (tryRun(line, printed)) {
            ADD_FAILURE_AT(where.file_name(), int(where.line())) << "script line should have failed: " << line;
            return "";
        }
        return printed;
    }
    std::string text(const std::string& widget, Where where = Where::current()) { return run("text " + widget, where); }
    bool shown(const std::string& widget, Where where = Where::current()) { return run("shown " + widget, where) == "1"; }
    void advance(double seconds, Where where = Where::current()) { run("advance " + std::to_string(seconds), where); }

private:
    // What the line printed, or its error message when it failed.
    bool tryRun(const std::string& line, std::string& printed) {
        out.str("");
        err.str("");
        const bool ok = sim.runLine(line, 1);
        printed = ok ? out.str() : err.str();
        while (!printed.empty() && printed.back() == '\n') printed.pop_back();
        return ok;
    }
};
