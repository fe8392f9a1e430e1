#include "content/StorePlayer.h"

#include "platform/Camera.h"

namespace content {

using namespace eng;

GameObject& BuildStorePlayer(Engine& e, Vector3 position, float yaw) {
    GameObject& player = e.CreateGameObject("Player");
    player.tag = "Player";
    player.transform().setLocalPosition(position);
    player.transform().setLocalEulerAngles({0, yaw, 0});
    GameObject& eye = e.CreateGameObject("PlayerCamera", &player.transform());
    eye.transform().setLocalPosition({0, 1.6f, 0});
    auto& cam = eye.AddComponent<Camera>();
    cam.fieldOfView = 60;
    return player;
}

Ref<FirstPersonController> StorePlayerController(GameObject&) { return {}; }
Ref<Component> StorePlayerLook(GameObject&) { return {}; }

}  // namespace content
