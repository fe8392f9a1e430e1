#pragma once
// The game's scenes, templates and assets, registered on an engine (the store's content).

#include <functional>

namespace eng {
class Engine;
}

namespace app {

/// Registers the game on an engine; the scene with build index 0 loads first.
std::function<void(eng::Engine&)> gameSetup();

}  // namespace app
