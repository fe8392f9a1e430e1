#include "content/StorePlayer.h"

#include "platform/core/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/player/FirstPersonController.h"
#include "platform/player/FirstPersonLook.h"
#include "world/PlayerInteract.h"

namespace content {

using namespace eng;

GameObject& BuildStorePlayer(Engine& e, Vector3 position, float yaw) {
    GameObject& player = e.CreateGameObject("Player");
    player.tag = "Player";
    player.layer = LayerMask::NameToLayer("Player");
    player.transform().setLocalPosition(position);
    player.transform().setLocalEulerAngles({0, yaw, 0});
    // The head holds the camera at eye height; the desk seat borrows the camera and hands it back.
    GameObject& head = e.CreateGameObject("PlayerHead", &player.transform());
    head.transform().setLocalPosition({0, 1.6f, 0});
    GameObject& eye = e.CreateGameObject("PlayerCamera", &head.transform());
    auto& cam = eye.AddComponent<Camera>();
    cam.fieldOfView = 60;
    player.AddComponent<FirstPersonController>();
    player.AddComponent<FirstPersonLook>();
    // A carried box is held low in front of the camera, its top under the aim ray, so the ray
    // passes over it to what the player looks at.
    GameObject& hold = e.CreateGameObject("placeHolder", &eye.transform());
    hold.transform().setLocalPosition(kCarryPoint);
    auto& interact = player.AddComponent<PlayerInteract>();
    interact.targetLayer = LayerMask::GetMask("Interactable");
    interact.floorLayer = LayerMask::GetMask("Floor");
    interact.cam = &cam;
    interact.camHolder = &head;
    interact.placeHolder = &hold;
    return player;
}

Ref<FirstPersonController> StorePlayerController(GameObject& player) {
    return Ref<FirstPersonController>(player.GetComponent<FirstPersonController>());
}

Ref<Component> StorePlayerLook(GameObject& player) {
    return Ref<Component>(player.GetComponent<FirstPersonLook>());
}

PlayerInteract& StorePlayerInteract(GameObject& player) { return *player.GetComponent<PlayerInteract>(); }

}  // namespace content
