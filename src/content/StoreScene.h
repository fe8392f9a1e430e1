#pragma once
// The store scene: a shop of about 15 x 20 m with its entrance, desk, laptop, racks, the
// player, and the hub, HUD and sound components wired to them.

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

/// Builds the store scene into the engine (called as the scene's builder).
void BuildStoreScene(eng::Engine& e, ContentStore& store);

}  // namespace content
