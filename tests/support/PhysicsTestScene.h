#pragma once
// Small stores for the physics, navigation and controller tests (and the benchmarks), made the
// way content makes them: a floor, walls with a doorway, racks that carve the mesh, boxes.

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/player/FirstPersonController.h"
#include "platform/player/FirstPersonLook.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Rigidbody.h"

namespace testscene {

using namespace eng;

/// A floor slab whose top is at y = 0, centred on the origin.
inline GameObject& Floor(Engine& e, float sizeX = 20, float sizeZ = 20) {
    GameObject& go = e.CreateGameObject("Floor");
    go.layer = LayerMask::NameToLayer("Floor");
    go.transform().setPosition(Vector3(0, -0.1f, 0));
    go.AddComponent<BoxCollider>(Vector3(0), Vector3(sizeX, 0.2f, sizeZ));
    go.AddComponent<NavMeshSurface>();
    return go;
}

/// A wall standing on the floor, given by its centre on the floor and its size.
inline GameObject& Wall(Engine& e, const std::string& name, Vector3 floorCenter, Vector3 size) {
    GameObject& go = e.CreateGameObject(name);
    go.layer = LayerMask::NameToLayer("Wall");
    go.transform().setPosition(floorCenter);
    go.AddComponent<BoxCollider>(Vector3(0, size.y * 0.5f, 0), size);
    go.AddComponent<NavMeshSurface>();
    return go;
}

/// Walls around a square room of side `side` centred on the origin, with a doorway of
/// `door` width in the middle of the south wall (z = -side/2).
inline void Room(Engine& e, float side = 10, float door = 1.6f) {
    const float h = side * 0.5f, t = 0.2f, wh = 2.5f;
    Wall(e, "WallN", Vector3(0, 0, h), Vector3(side + t, wh, t));
    Wall(e, "WallE", Vector3(h, 0, 0), Vector3(t, wh, side + t));
    Wall(e, "WallW", Vector3(-h, 0, 0), Vector3(t, wh, side + t));
    const float seg = (side - door) * 0.5f;
    Wall(e, "WallS1", Vector3(-h + seg * 0.5f, 0, -h), Vector3(seg, wh, t));
    Wall(e, "WallS2", Vector3(h - seg * 0.5f, 0, -h), Vector3(seg, wh, t));
}

/// A rack: a box on the floor that carves the mesh, turned by yaw degrees.
inline GameObject& Rack(Engine& e, const std::string& name, Vector3 pos, float yawDeg = 0,
                        Vector3 size = Vector3(2, 2, 0.6f)) {
    GameObject& go = e.CreateGameObject(name);
    go.layer = LayerMask::NameToLayer("Furniture");
    go.transform().setPosition(pos);
    go.transform().setEulerAngles(Vector3(0, yawDeg, 0));
    go.AddComponent<BoxCollider>(Vector3(0, size.y * 0.5f, 0), size);
    go.AddComponent<NavMeshObstacle>(Vector3(0, size.y * 0.5f, 0), size);
    return go;
}

/// A cardboard box with a rigid body.
inline GameObject& Box(Engine& e, const std::string& name, Vector3 pos, Vector3 size = Vector3(0.5f, 0.4f, 0.4f),
                       bool kinematic = false) {
    GameObject& go = e.CreateGameObject(name);
    go.tag = "Box";
    go.transform().setPosition(pos);
    go.AddComponent<BoxCollider>(Vector3(0), size);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.isKinematic = kinematic;
    return go;
}

/// The player at its feet position, facing +z.
inline FirstPersonController& Player(Engine& e, Vector3 feet) {
    GameObject& go = e.CreateGameObject("Player");
    go.layer = LayerMask::NameToLayer("Player");
    go.transform().setPosition(feet);
    auto& fpc = go.AddComponent<FirstPersonController>();
    go.AddComponent<FirstPersonLook>();
    return fpc;
}

/// A store of about the real size: 16 x 12 room, 3 rows of racks with shelves and products.
inline void Store(Engine& e) {
    Floor(e, 30, 30);
    Room(e, 16, 1.6f);
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const Vector3 pos(-5.25f + float(col) * 3.5f, 0, -3.f + float(row) * 3.f);
            GameObject& rack = Rack(e, "Rack" + std::to_string(n++), pos, row == 1 ? 180.f : 0.f);
            // Shelves and the products on them, as aim targets.
            for (int s = 0; s < 4; ++s) {
                GameObject& shelf = e.CreateGameObject("Shelf", &rack.transform());
                shelf.layer = LayerMask::NameToLayer("Interactable");
                shelf.transform().setLocalPosition(Vector3(0, 0.3f + 0.45f * float(s), 0.35f));
                shelf.AddComponent<BoxCollider>(Vector3(0), Vector3(1.9f, 0.05f, 0.3f));
                for (int p = 0; p < 4; ++p) {
                    GameObject& prod = e.CreateGameObject("Product", &shelf.transform());
                    prod.layer = LayerMask::NameToLayer("Product");
                    prod.transform().setLocalPosition(Vector3(-0.7f + 0.45f * float(p), 0.12f, 0));
                    prod.AddComponent<BoxCollider>(Vector3(0), Vector3(0.15f, 0.2f, 0.15f));
                }
            }
        }
    GameObject& desk = e.CreateGameObject("Desk");
    desk.transform().setPosition(Vector3(5, 0, -6));
    desk.AddComponent<BoxCollider>(Vector3(0, 0.5f, 0), Vector3(2.5f, 1, 0.8f));
    desk.AddComponent<NavMeshObstacle>(Vector3(0, 0.5f, 0), Vector3(2.5f, 1, 0.8f));
}

}  // namespace testscene
