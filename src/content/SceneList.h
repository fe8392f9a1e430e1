#pragma once
// The game's scenes by name, in build order: the start-up scenes (Startup, Splash, Menu), the
// store, then the toolbox's demos. Each keeps the block its objects' ids come from wherever it
// stands in the order: the store keeps block 1, where its shelves' saved contents were first
// keyed. Hosts start at one by name (--scene); a demo's Back goes to kBackScene.

#include <vector>

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

/// Where Back in a demo scene leads: the start screen, which lists the demos.
inline constexpr const char* kBackScene = "Menu";

struct NamedScene {
    const char* name;
    int idBlock;  // authored ids are idBlock * 1000000 + n
    void (*build)(eng::Engine& e, ContentStore& store);
};

/// Every scene, in build order.
const std::vector<NamedScene>& SceneList();

}  // namespace content
