#pragma once
// The player: a walking capsule with the first-person camera in its head at eye height, and its
// interaction with the world.

#include "platform/core/Engine.h"

namespace eng {
class FirstPersonController;
}
class PlayerInteract;

namespace content {

/// Where a carried box is held, in the camera's space: below the aim and in front.
inline constexpr eng::Vector3 kCarryPoint{0, -0.5f, 0.72f};

/// Builds the player standing at position, facing yaw degrees (0 looks into the shop).
eng::GameObject& BuildStorePlayer(eng::Engine& e, eng::Vector3 position, float yaw);
/// The player's controller.
eng::Ref<eng::FirstPersonController> StorePlayerController(eng::GameObject& player);
/// The player's look component (enabled and disabled as a whole).
eng::Ref<eng::Component> StorePlayerLook(eng::GameObject& player);
/// The player's interaction with the world: aim, hands and the desk seat.
PlayerInteract& StorePlayerInteract(eng::GameObject& player);

}  // namespace content
