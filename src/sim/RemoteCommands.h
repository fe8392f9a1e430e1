#pragma once
// Script commands about the network and the files the game downloads: `net 0|1` takes the
// device offline or online, `files` lists the image files of the data folder.

namespace sim {

class Simulator;

/// Adds net and files.
void addRemoteCommands(Simulator& simulator);

}  // namespace sim
