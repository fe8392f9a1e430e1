#pragma once
// A small scene that proves the simulator's mechanisms before the store exists.

#include "platform/core/Engine.h"

namespace sim {
void registerTestScene(eng::Engine& engine);
}
