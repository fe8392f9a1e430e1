#pragma once
// The game's scenes by name, in build order: the store, then the toolbox's demos. Hosts start
// at one by name (--scene); a demo's Back goes to kBackScene.

#include <vector>

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

/// Where Back in a demo scene leads (the start screen, once there is one).
inline constexpr const char* kBackScene = "Store";

struct NamedScene {
    const char* name;
    void (*build)(eng::Engine& e, ContentStore& store);
};

/// Every scene, the store first.
const std::vector<NamedScene>& SceneList();

}  // namespace content
