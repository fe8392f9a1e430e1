#pragma once
// The whole game as the engine runs it: assets, templates and the scenes in build order.

namespace eng {
class Engine;
}

namespace content {

/// Registers the game's assets, templates and scenes on a new engine (the store is scene 0
/// until the start-up scenes join in front of it).
void registerGame(eng::Engine& engine);

}  // namespace content
