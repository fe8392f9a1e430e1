#pragma once
// Script commands about the run as a whole: the active scene, loading another, the game's time
// scale and the addresses the game asked to open (the network's `net` is with the downloads').

namespace sim {

class Simulator;

/// Adds scene, loadscene, timescale and opened.
void addStartCommands(Simulator& simulator);

}  // namespace sim
