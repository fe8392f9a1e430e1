#pragma once
// A small scene that proves the simulator's mechanisms before the store exists: a counter with
// calls, a camera at the origin looking along +z at tappable crates (one behind another, one
// behind the camera, one off-screen, one switched off, one asleep, one under a HUD panel, one
// on the layer rays skip), a price tag on a world-space board, an animator, and a component
// with a field of every kind `get` reads.

#include "platform/core/Engine.h"

namespace sim {
void registerTestScene(eng::Engine& engine);
}
