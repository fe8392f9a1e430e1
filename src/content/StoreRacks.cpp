#include "content/StoreRacks.h"

#include <cmath>
#include <string>

#include "content/Catalogue.h"
#include "content/SceneKit.h"
#include "core/ShelfType.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Highlight.h"
#include "world/InteractableObjects.h"
#include "world/ProductPlaceScript.h"
#include "world/ShelfManager.h"
#include "world/ShelfRewardCheck.h"

namespace content {

using namespace eng;

namespace {

// Racks face their -z: customers stand there and the price tags read from there.
struct RackShape {
    ShelfType kind;
    float width, depth, height;
    std::vector<float> levels;  // heights of the shelves' floors
    float clearance;            // free height above each shelf's floor
    float side;                 // thickness of the sides (and the back)
    Color body, accent, board;
};

const RackShape& shapeOf(ShelfType kind) {
    static const RackShape dry{ShelfType::dry, 2.f, 0.66f, 1.95f, {0.14f, 0.59f, 1.04f, 1.49f}, 0.41f, 0.04f,
                               {0.72f, 0.75f, 0.8f, 1}, {0.9f, 0.55f, 0.15f, 1}, {0.92f, 0.93f, 0.95f, 1}};
    static const RackShape veg{ShelfType::veg, 2.f, 0.66f, 1.75f, {0.17f, 0.72f, 1.27f}, 0.5f, 0.05f,
                               {0.55f, 0.4f, 0.25f, 1}, {0.3f, 0.7f, 0.25f, 1}, {0.78f, 0.62f, 0.42f, 1}};
    static const RackShape fridge{ShelfType::fridge, 2.1f, 0.8f, 2.1f, {0.28f, 0.7f, 1.12f, 1.54f}, 0.39f, 0.05f,
                                  {0.88f, 0.9f, 0.93f, 1}, {0.25f, 0.55f, 0.9f, 1}, {0.8f, 0.9f, 0.97f, 1}};
    static const RackShape freezer{ShelfType::freezer, 2.f, 0.85f, 0.88f, {0.45f}, 0.43f, 0.06f,
                                   {0.93f, 0.95f, 0.98f, 1}, {0.35f, 0.65f, 0.95f, 1}, {0.75f, 0.85f, 0.95f, 1}};
    switch (kind) {
        case ShelfType::dry: return dry;
        case ShelfType::veg: return veg;
        case ShelfType::fridge: return fridge;
        case ShelfType::freezer: return freezer;
    }
    return dry;
}

struct RackPlan {
    const char* name;
    Vector3 position;
    float yaw;
    ShelfType kind;
    int rackNo;          // -1: always in the store
    Vector2 stands[2];   // customers' standing points in front, rack-local x and z
};

// The order below fixes every shelf's id: append new racks at the end. The standing points are
// staggered so that no two of them, nor a desk queue place, share an x or a z: a customer counts
// as standing as soon as one coordinate matches its target.
const RackPlan kRacks[] = {
    {"RackDryA", {-3.f, 0, 7.f}, 0, ShelfType::dry, -1, {{-0.55f, -1.08f}, {0.55f, -1.23f}}},
    {"RackDryB", {0.5f, 0, 7.f}, 0, ShelfType::dry, -1, {{-0.55f, -1.102f}, {0.55f, -1.252f}}},
    {"GroceryRack", {-3.f, 0, 11.5f}, 0, ShelfType::dry, 0, {{-0.576f, -1.08f}, {0.576f, -1.23f}}},
    {"FruitRack", {-7.f, 0, 9.5f}, -90, ShelfType::veg, 1, {{-0.55f, -1.08f}, {0.55f, -1.23f}}},
    {"Fridge", {-6.95f, 0, 14.f}, -90, ShelfType::fridge, 2, {{-0.55f, -1.15f}, {0.55f, -1.3f}}},
    {"Freezer", {0.5f, 0, 19.45f}, 0, ShelfType::freezer, 3, {{-0.576f, -1.175f}, {0.576f, -1.325f}}},
    {"GroceryRack2", {0.5f, 0, 11.5f}, 0, ShelfType::dry, 4, {{-0.602f, -1.102f}, {0.602f, -1.252f}}},
    {"FruitRack2", {-7.f, 0, 17.5f}, -90, ShelfType::veg, 5, {{-0.55f, -1.102f}, {0.55f, -1.252f}}},
    {"Fridge2", {6.95f, 0, 14.5f}, 90, ShelfType::fridge, 6, {{-0.55f, -1.15f}, {0.55f, -1.3f}}},
    {"Freezer2", {4.f, 0, 19.45f}, 0, ShelfType::freezer, 7, {{-0.55f, -1.197f}, {0.55f, -1.347f}}},
};

struct RackObjects {
    GameObject* root = nullptr;
    std::vector<GameObject*> shelves;
};

// Inside size of a shelf: between the sides, and from the front to the back panel.
float innerWidth(const RackShape& s) { return s.width - 2 * s.side; }
float innerDepth(const RackShape& s) {
    return s.kind == ShelfType::freezer ? s.depth - 2 * s.side : s.depth - s.side;
}

void buildRackBody(SceneKit& k, GameObject& root, const RackShape& s, const std::string& name) {
    Transform* t = &root.transform();
    const float w = s.width, d = s.depth, h = s.height;
    if (s.kind == ShelfType::freezer) {
        // A chest: walls round a floor, a coloured band, a rim.
        k.shape(name + "Base", t, {0, 0.2f, 0}, {w, 0.4f, d}, s.body);
        k.shape(name + "Front", t, {0, h / 2, -d / 2 + s.side / 2}, {w, h, s.side}, s.body);
        k.shape(name + "Back", t, {0, h / 2, d / 2 - s.side / 2}, {w, h, s.side}, s.body);
        k.shape(name + "SideL", t, {-w / 2 + s.side / 2, h / 2, 0}, {s.side, h, d - 2 * s.side}, s.body);
        k.shape(name + "SideR", t, {w / 2 - s.side / 2, h / 2, 0}, {s.side, h, d - 2 * s.side}, s.body);
        k.shape(name + "Band", t, {0, 0.3f, -d / 2 - 0.003f}, {w, 0.12f, 0.01f}, s.accent);
        k.shape(name + "Rim", t, {0, h + 0.01f, -d / 2 + s.side / 2}, {w + 0.02f, 0.02f, s.side + 0.02f}, s.accent);
        return;
    }
    k.shape(name + "Back", t, {0, h / 2, d / 2 - s.side / 2}, {w, h, s.side}, s.body);
    k.shape(name + "SideL", t, {-w / 2 + s.side / 2, h / 2, 0}, {s.side, h, d}, s.body);
    k.shape(name + "SideR", t, {w / 2 - s.side / 2, h / 2, 0}, {s.side, h, d}, s.body);
    k.shape(name + "Top", t, {0, h - 0.03f, 0}, {w + 0.02f, 0.06f, d + 0.02f}, s.accent);
    k.shape(name + "Plinth", t, {0, 0.05f, -d / 2 + 0.01f}, {w, 0.1f, 0.02f}, s.accent);
    if (s.kind == ShelfType::fridge) {
        // A lit canopy over an open-fronted chiller.
        k.shape(name + "Canopy", t, {0, h - 0.1f, -d / 2 + 0.05f}, {w, 0.1f, 0.1f}, Color{0.95f, 0.97f, 1.f, 1});
    }
}

void buildShelf(SceneKit& k, GameObject& shelf, GameObject& rack, const RackShape& s, float pitch) {
    const std::string& name = shelf.name;
    Transform* t = &shelf.transform();
    const float iw = innerWidth(s), id = innerDepth(s);
    const bool chest = s.kind == ShelfType::freezer;
    shelf.layer = LayerMask::NameToLayer("Interactable");
    k.shape(name + "Board", t, {0, -0.02f, 0}, {iw, 0.04f, id}, s.board);
    if (s.kind == ShelfType::veg) k.shape(name + "Lip", t, {0, 0.03f, -id / 2 + 0.01f}, {iw, 0.06f, 0.02f}, s.body);
    shelf.AddComponent<BoxCollider>(Vector3(0, s.clearance / 2, 0), Vector3(iw, s.clearance, id));
    auto& outline = shelf.AddComponent<Highlight>();
    outline.outlineColor = Color{0, 1, 0, 1};  // the aim turns it red over the wrong kind
    outline.outlineWidth = 2.5f;

    // The slots: a grid spaced for the largest product of the kind, front row first.
    const int across = int(std::floor(iw / pitch)), deep = int(std::floor(id / pitch));
    std::vector<Ref<GameObject>> slots;
    for (int iz = 0; iz < deep; ++iz)
        for (int ix = 0; ix < across; ++ix)
            slots.emplace_back(k.marker("Slot" + std::to_string(slots.size()), t,
                                        {pitch * (float(ix) - float(across - 1) / 2), 0,
                                         pitch * (float(iz) - float(deep - 1) / 2)}));
    auto& helper = shelf.AddComponent<ProductPlaceScript>();
    helper.startPose = slots.front();
    helper.gaps = pitch;
    helper.xCount = across;
    helper.zCount = deep;

    // The price tag on the front edge, read from where customers stand.
    const Vector3 tagAt = chest ? Vector3(0, 0.3f, -id / 2 - s.side - 0.006f) : Vector3(0, -0.04f, -id / 2 - 0.004f);
    GameObject& tag = k.board(name + "Tag", t, tagAt, {270, 80}, Color{1.f, 0.97f, 0.78f, 1});
    Image& icon = k.boardImage(name + "Icon", tag, {-96, 0}, {66, 66});
    icon.color = Color{1, 1, 1, 1};
    Text& price = k.boardText(name + "Price", tag, {36, 0}, {192, 76}, " - $", 54, Color{0.1f, 0.1f, 0.12f, 1},
                              TextAnchor::MiddleRight);

    auto& io = shelf.AddComponent<InteractableObjects>();
    io.type = Interactable::Type::Shelf;
    io.shelfType = s.kind;
    io.shelfModel = &rack;
    io.productsPlaceHolderShelf = std::move(slots);
    io.priceTag = &price;
    io.icon = &icon;
    io.highlightEffect = &outline;
}

}  // namespace

StoreRacks BuildRacks(Engine& e) {
    SceneKit k(e);
    // First every rack's root and its shelves, so the shelves' ids depend on this list alone.
    std::vector<RackObjects> made;
    for (const RackPlan& plan : kRacks) {
        RackObjects r;
        r.root = &e.CreateGameObject(plan.name);
        const RackShape& s = shapeOf(plan.kind);
        for (std::size_t i = 0; i < s.levels.size(); ++i)
            r.shelves.push_back(&e.CreateGameObject(std::string(plan.name) + "Shelf" + std::to_string(i),
                                                    &r.root->transform()));
        made.push_back(r);
    }

    StoreRacks out;
    const int furniture = LayerMask::NameToLayer("Furniture"), unplaceable = LayerMask::NameToLayer("Unplaceable");
    for (std::size_t n = 0; n < std::size(kRacks); ++n) {
        const RackPlan& plan = kRacks[n];
        const RackShape& s = shapeOf(plan.kind);
        GameObject& root = *made[n].root;
        const std::string name = plan.name;
        // A locked rack hides itself before anything of it runs.
        if (plan.rackNo >= 0) root.AddComponent<ShelfRewardCheck>().shelfNo = plan.rackNo;
        root.layer = furniture;
        root.transform().setLocalPosition(plan.position);
        root.transform().setLocalEulerAngles({0, plan.yaw, 0});
        const Vector3 centre(0, s.height / 2, 0), size(s.width, s.height, s.depth);
        root.AddComponent<BoxCollider>(centre, size);
        root.AddComponent<NavMeshObstacle>(centre, size);
        buildRackBody(k, root, s, name);

        const float pitch = LargestFootprint(s.kind) + 0.02f;
        auto& rack = root.AddComponent<ShelfManager>();
        for (std::size_t i = 0; i < made[n].shelves.size(); ++i) {
            GameObject& shelf = *made[n].shelves[i];
            shelf.transform().setLocalPosition({0, s.levels[i], s.kind == ShelfType::freezer ? 0.f : -s.side / 2});
            buildShelf(k, shelf, root, s, pitch);
            rack.shelfList.emplace_back(shelf.GetComponent<InteractableObjects>());
        }
        for (int i = 0; i < 2; ++i)
            rack.shelfPositions.emplace_back(k.marker(name + "Stand" + std::to_string(i), &root.transform(),
                                                      {plan.stands[i].x, 0, plan.stands[i].y}));
        GameObject& floorSpace = k.marker(name + "Unplaceable", &root.transform(), {0, 0, 0});
        floorSpace.layer = unplaceable;
        // A trigger: it stands for the floor space in the placement test and stops nothing.
        floorSpace.AddComponent<BoxCollider>(centre, size).isTrigger = true;
        rack.unPlaceableCol = &floorSpace;
        if (plan.rackNo >= 0) {
            // Switched on only while a rack is being placed.
            floorSpace.SetActive(false);
            if (std::size_t(plan.rackNo) >= out.lockable.size()) out.lockable.resize(std::size_t(plan.rackNo) + 1);
            out.lockable[std::size_t(plan.rackNo)] = &root;
        } else {
            out.always.emplace_back(rack);
        }
    }
    return out;
}

}  // namespace content
