#pragma once
// The player's hands in the real store: boxes made from their templates, the player put in
// front of a shelf or a fitting, and a box taken into the hands as the interact button does.

#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/player/FirstPersonController.h"
#include "support/StoreFixture.h"
#include "support/StoreObjects.h"
#include "world/InteractableObjects.h"
#include "world/PlayerInteract.h"
#include "world/Product.h"

namespace storetest {

inline PlayerInteract& hands() { return *GameManager::instance->player->GetComponent<PlayerInteract>(); }

/// A closed box of product (by template name) standing at where; it fills itself on its first frame.
inline InteractableObjects& boxOf(eng::Engine& e, const std::string& product, eng::Vector3 where = {-4.f, 0.02f, 5.f}) {
    const eng::Prefab* p = e.FindTemplate(product);
    if (!p) throw std::runtime_error("no template " + product);
    const auto size = std::size_t(p->GetComponent<Product>()->boxSize);
    eng::GameObject& go = e.Instantiate(*GameManager::instance->boxTemplates.at(size), where, eng::Quaternion(1, 0, 0, 0));
    auto& box = *go.GetComponent<InteractableObjects>();
    box._mainProduct = p;
    return box;
}

/// Stands the player level, distance metres in front of an object: a shelf faces where its rack
/// faces (its -z), any other object is faced along -z from its own position.
inline void standBefore(StoreSim& s, const std::string& name, float distance = 1.2f) {
    eng::Engine& e = s.sim.engine();
    InteractableObjects& io = interactable(e, name);
    const eng::Transform& facing = io.shelfModel ? io.shelfModel->transform() : io.transform();
    const auto* col = io.gameObject().GetComponent<eng::Collider>();
    eng::Vector3 at = (col ? col->bounds().center : io.transform().position()) +
                      facing.rotation() * eng::Vector3(0, 0, -distance);
    at.y = 0.01f;
    eng::GameObject& player = *GameManager::instance->player;
    player.transform().setPosition(at);
    s.run("frames 1");
}

/// Stands the player's feet at where (on the floor), facing yaw degrees (0 looks along +z) and
/// pitched down by pitch degrees, and runs a frame.
inline void standLooking(StoreSim& s, eng::Vector3 where, float yaw, float pitch) {
    eng::GameObject& player = *GameManager::instance->player;
    player.transform().setPosition({where.x, 0.01f, where.z});
    eng::FirstPersonController& fps = *GameManager::instance->fps;
    fps.Look(yaw - fps.yaw(), fps.pitch() - pitch);
    s.run("frames 1");
}

/// Takes the box into the hands as pressing interact while aiming at it does, and opens it when asked.
inline void carry(StoreSim& s, InteractableObjects& box, bool open) {
    s.run("frames 1");  // the box fills itself
    hands().newtarget = &box.gameObject();
    hands().PickUpObject();
    if (open) box.OpenBox();
    s.run("frames 1");
}

}  // namespace storetest
