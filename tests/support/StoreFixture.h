#pragma once
// Runs the real store scene in the simulator and reads it back as a script would.

#include <sstream>
#include <string>

#include "sim/Simulator.h"
#include "content/Game.h"

struct StoreSim {
    std::ostringstream out, err;
    sim::Simulator sim;
    explicit StoreSim(sim::SimOptions o = {}) : sim(o, content::Game::start, out, err) { sim.start(); }

    /// Runs one script line and returns what it printed (without the newline).
    std::string run(const std::string& line) {
        out.str("");
        err.str("");
        if (!sim.runLine(line, 1)) return "error: " + err.str();
        std::string s = out.str();
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    std::string text(const std::string& widget) { return run("text " + widget); }
    bool shown(const std::string& widget) { return run("shown " + widget) == "1"; }
    void advance(double seconds) { run("advance " + std::to_string(seconds)); }
};
