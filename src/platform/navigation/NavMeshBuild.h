#pragma once
// Internal to the navigation sources: building the mesh of the current surfaces.

#include "platform/navigation/NavMeshWorld.h"

namespace eng {
class Engine;
}

namespace eng::nav_detail {

/// Builds the mesh of the current surfaces into s; false leaves s empty.
bool buildMesh(Engine& engine, const NavMeshBuildSettings& settings, State& s);

}  // namespace eng::nav_detail
