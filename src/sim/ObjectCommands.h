#pragma once
// Script commands about scene objects and what components hold: find and list objects, read a
// registered field along a path (`get`), an object's rotation, and taps on objects' colliders
// through the main camera as fingers would make them.

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sim {

class Simulator;

/// Adds find, objects, get, rot and tapobj.
void addObjectCommands(Simulator& simulator);

/// Reads TARGET.FIELD[.PART...] (TARGET as `call` takes it) as `get` prints it; false with why.
bool GetByName(eng::Engine& engine, const std::string& path, std::string& value, std::string& error);

/// Checks that a tap on each object would reach its collider through the main camera (on
/// screen, in front, no widget over it, nothing in front of it); the screen pixels of the taps,
/// or false with why for the first that would not.
bool PlanObjectTaps(eng::Engine& engine, const std::vector<eng::GameObject*>& objects,
                    std::vector<eng::Vector2>& pixels, std::string& error);

}  // namespace sim
