#pragma once
// The player: a walking capsule with the first-person camera at eye height.

#include "platform/core/Engine.h"

namespace eng {
class FirstPersonController;
}

namespace content {

/// Builds the player standing at position, facing yaw degrees (0 looks into the shop).
eng::GameObject& BuildStorePlayer(eng::Engine& e, eng::Vector3 position, float yaw);
/// The player's controller.
eng::Ref<eng::FirstPersonController> StorePlayerController(eng::GameObject& player);
/// The player's look component (enabled and disabled as a whole).
eng::Ref<eng::Component> StorePlayerLook(eng::GameObject& player);

}  // namespace content
