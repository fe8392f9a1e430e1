#pragma once
// The store scene: a shop of about 15 x 20 m with its racks, entrance, board, desk, laptop and
// bin, the player, and the hub, HUD and sound components wired to them.

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

/// The product of the first-play box by the entrance: licence 0, dry, one shelf takes it whole.
inline constexpr const char* kFirstBoxProduct = "Cereal";

/// Builds the store scene into the engine (called as the scene's builder).
void BuildStoreScene(eng::Engine& e, ContentStore& store);

}  // namespace content
