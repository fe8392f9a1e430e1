#pragma once
// The game's scenes in build order: each one's name, the block its objects' ids come from, and
// its builder. The store keeps id block 1, where its shelves' saved contents were first keyed.

#include <vector>

namespace eng {
class Engine;
}

namespace content {

class ContentStore;

struct SceneEntry {
    const char* name;
    int idBlock;
    void (*build)(eng::Engine& e, ContentStore& store);
};

/// Every scene, in build order: Startup, Splash, Menu, Store.
const std::vector<SceneEntry>& Scenes();
/// Registers every scene on the engine, in build order.
void RegisterScenes(eng::Engine& e, ContentStore& store);

}  // namespace content
