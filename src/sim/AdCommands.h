#pragma once
// Script commands that set how the stand-in ad networks and services behave, and read back what
// the game asked of them.

namespace sim {

class Simulator;

/// Adds ads (every knob of the stand-ins) and adlog.
void addAdCommands(Simulator& simulator);

}  // namespace sim
