#pragma once
// Script commands about the run as a whole: the active scene, loading another, the game's time
// scale, the addresses the game asked to open, and the network.

namespace sim {

class Simulator;

/// Adds scene, loadscene, timescale, opened and net.
void addStartCommands(Simulator& simulator);

}  // namespace sim
