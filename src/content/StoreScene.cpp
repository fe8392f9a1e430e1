#include "content/StoreScene.h"

#include "content/ContentStore.h"
#include "content/HudLayout.h"
#include "content/StorePlayer.h"
#include "platform/player/FirstPersonController.h"
#include "core/GameManager.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Highlight.h"
#include "platform/render/Light.h"
#include "platform/render/Skybox.h"
#include "platform/render/MeshRenderer.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

namespace content {

using namespace eng;

namespace {

// The shop: x from -7.5 to 7.5, z from 0 (the street front) to 20 (the back wall), y up.
constexpr float kHalfWidth = 7.5f, kDepth = 20.f, kWallHeight = 3.f, kWall = 0.2f;

struct Builder {
    Engine& e;

    /// A solid block: drawn, and collides unless told otherwise.
    GameObject& block(const std::string& name, Transform* parent, Vector3 pos, Vector3 size, Color color,
                      bool collide = true, PrimitiveType shape = PrimitiveType::Box) {
        GameObject& go = e.CreateGameObject(name, parent);
        go.transform().setLocalPosition(pos);
        go.transform().setLocalScale(size);
        auto& mr = go.AddComponent<MeshRenderer>();
        mr.primitive = shape;
        mr.color = color;
        if (collide) {
            go.AddComponent<BoxCollider>();
            // Fixed fittings shape the walkable floor; racks move, so they carve instead.
            if (!parent) go.AddComponent<NavMeshSurface>();
        }
        return go;
    }
    GameObject& marker(const std::string& name, Transform* parent, Vector3 pos) {
        GameObject& go = e.CreateGameObject(name, parent);
        go.transform().setLocalPosition(pos);
        return go;
    }
};

constexpr Color kShelfColor{0.9f, 0.91f, 0.93f, 1}, kFrameColor{0.72f, 0.75f, 0.8f, 1};

/// A rack: a back panel, uprights and boards, facing -z (its front) by default.
GameObject& rack(Builder& b, const std::string& name, Vector3 pos, float yaw, Color accent, int levels = 4,
                 float width = 2.f) {
    GameObject& root = b.marker(name, nullptr, pos);
    root.transform().setLocalEulerAngles({0, yaw, 0});
    root.AddComponent<BoxCollider>(Vector3(0, 0.95f, 0), Vector3(width, 1.9f, 0.6f));
    root.AddComponent<NavMeshObstacle>(Vector3(0, 0.95f, 0), Vector3(width, 1.9f, 0.6f));
    Transform* t = &root.transform();
    b.block(name + "Back", t, {0, 0.95f, 0.27f}, {width, 1.9f, 0.04f}, kFrameColor, false);
    b.block(name + "SideL", t, {-width / 2, 0.95f, 0}, {0.05f, 1.9f, 0.6f}, kFrameColor, false);
    b.block(name + "SideR", t, {width / 2, 0.95f, 0}, {0.05f, 1.9f, 0.6f}, kFrameColor, false);
    b.block(name + "Top", t, {0, 1.92f, 0}, {width + 0.05f, 0.06f, 0.62f}, accent, false);
    for (int i = 0; i < levels; ++i) {
        const float y = 0.12f + float(i) * 0.45f;
        b.block(name + "Board" + std::to_string(i), t, {0, y, 0}, {width - 0.05f, 0.04f, 0.56f}, kShelfColor, false);
    }
    return root;
}

/// A chest or upright cooler for cold goods.
GameObject& cooler(Builder& b, const std::string& name, Vector3 pos, float yaw, Color body, bool chest) {
    GameObject& root = b.marker(name, nullptr, pos);
    root.transform().setLocalEulerAngles({0, yaw, 0});
    Transform* t = &root.transform();
    if (chest) {
        root.AddComponent<BoxCollider>(Vector3(0, 0.45f, 0), Vector3(2.f, 0.9f, 0.9f));
        root.AddComponent<NavMeshObstacle>(Vector3(0, 0.45f, 0), Vector3(2.f, 0.9f, 0.9f));
        b.block(name + "Body", t, {0, 0.4f, 0}, {2.f, 0.8f, 0.9f}, body, false);
        b.block(name + "Glass", t, {0, 0.84f, 0}, {1.9f, 0.06f, 0.8f}, Color{0.7f, 0.85f, 0.95f, 0.6f}, false);
    } else {
        root.AddComponent<BoxCollider>(Vector3(0, 1.f, 0), Vector3(1.8f, 2.f, 0.7f));
        root.AddComponent<NavMeshObstacle>(Vector3(0, 1.f, 0), Vector3(1.8f, 2.f, 0.7f));
        b.block(name + "Body", t, {0, 1.f, 0.05f}, {1.8f, 2.f, 0.6f}, body, false);
        b.block(name + "Door", t, {0, 1.f, -0.27f}, {1.7f, 1.8f, 0.03f}, Color{0.75f, 0.88f, 0.98f, 0.5f}, false);
        for (int i = 0; i < 4; ++i)
            b.block(name + "Board" + std::to_string(i), t, {0, 0.25f + float(i) * 0.45f, 0}, {1.7f, 0.03f, 0.5f},
                    kShelfColor, false);
    }
    return root;
}

GameObject& indicator(Builder& b, const std::string& name, Vector3 pos) {
    GameObject& go = b.block(name, nullptr, pos, {0.25f, 0.25f, 0.25f}, Color{1.f, 0.85f, 0.1f, 1}, false,
                             PrimitiveType::Sphere);
    go.SetActive(false);
    return go;
}

}  // namespace

void BuildStoreScene(Engine& e, ContentStore& store) {
    Builder b{e};

    // Light and sky.
    GameObject& sun = e.CreateGameObject("Sun");
    sun.transform().setLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    e.CreateGameObject("Sky").AddComponent<Skybox>().material = store.skyMaterial;

    // Floor, street and walls.
    GameObject& floor = b.block("Floor", nullptr, {0, -0.05f, kDepth / 2}, {2 * kHalfWidth, 0.1f, kDepth},
                                Color{1, 1, 1, 1});
    floor.tag = "Floor";
    if (!store.floorTiles) {
        // Half-metre tiles: 30 x 40 cells over the floor's 15 x 20 m.
        store.floorTiles = store.keepTexture(Texture2D::Checker("FloorTiles", 240, 320, 8, Color32{214, 208, 196, 255},
                                                                Color32{188, 180, 168, 255}));
    }
    floor.GetComponent<MeshRenderer>()->texture = store.floorTiles;
    b.block("Street", nullptr, {0, -0.06f, -5}, {24, 0.1f, 10}, Color{0.42f, 0.43f, 0.45f, 1});
    b.block("Kerb", nullptr, {0, 0.02f, -9.5f}, {24, 0.12f, 0.4f}, Color{0.6f, 0.6f, 0.6f, 1});
    const Color wall{0.93f, 0.9f, 0.82f, 1}, trim{0.2f, 0.45f, 0.35f, 1};
    b.block("WallBack", nullptr, {0, kWallHeight / 2, kDepth}, {2 * kHalfWidth, kWallHeight, kWall}, wall);
    b.block("WallLeft", nullptr, {-kHalfWidth, kWallHeight / 2, kDepth / 2}, {kWall, kWallHeight, kDepth}, wall);
    b.block("WallRight", nullptr, {kHalfWidth, kWallHeight / 2, kDepth / 2}, {kWall, kWallHeight, kDepth}, wall);
    // The street front: a low wall, shop windows and a band above them, either side of the door.
    const float doorHalf = 1.2f, side = kHalfWidth - doorHalf;
    for (int sgn : {-1, 1}) {
        const float cx = float(sgn) * (doorHalf + side / 2);
        const std::string n = sgn < 0 ? "Left" : "Right";
        b.block("WallFrontBase" + n, nullptr, {cx, 0.4f, 0}, {side, 0.8f, kWall}, trim);
        b.block("ShopWindow" + n, nullptr, {cx, 1.65f, 0}, {side, 1.7f, 0.04f}, Color{0.75f, 0.88f, 0.98f, 0.25f});
        b.block("WallFrontTop" + n, nullptr, {cx, 2.75f, 0}, {side, 0.5f, kWall}, trim);
        for (int k = 1; k < 3; ++k)
            b.block("WindowMullion" + n + std::to_string(k), nullptr,
                    {cx - side / 2 + side * float(k) / 3.f, 1.65f, 0}, {0.08f, 1.7f, 0.1f}, trim, false);
    }
    b.block("DoorLintel", nullptr, {0, 2.7f, 0}, {2 * doorHalf, 0.6f, kWall}, trim);
    // Open to the sky, so the day's light is seen from inside; beams carry the lamps.
    for (int i = 0; i < 5; ++i) {
        const float z = 2.f + 4.f * float(i);
        b.block("RoofBeam" + std::to_string(i), nullptr, {0, kWallHeight - 0.1f, z}, {2 * kHalfWidth, 0.15f, 0.2f},
                Color{0.55f, 0.55f, 0.58f, 1}, false);
        b.block("Lamp" + std::to_string(i), nullptr, {0, kWallHeight - 0.2f, z}, {4.f, 0.06f, 0.3f},
                Color{1.f, 1.f, 0.95f, 1}, false);
    }
    b.block("ShopSign", nullptr, {0, 3.3f, -0.15f}, {6.f, 0.6f, 0.1f}, Color{0.9f, 0.3f, 0.15f, 1}, false);

    // Entrance: the door (a trigger customers walk through) and its open and closed signs.
    GameObject& door = b.block("Door", nullptr, {0, 1.2f, 0}, {2 * doorHalf, 2.4f, 0.05f},
                               Color{0.7f, 0.85f, 0.95f, 0.35f}, false);
    door.AddComponent<BoxCollider>().isTrigger = true;
    door.tag = "ShopEnterance";
    GameObject& openSign = b.block("openDoorSign", nullptr, {1.6f, 2.1f, -0.16f}, {0.6f, 0.25f, 0.04f},
                                   Color{0.1f, 0.85f, 0.2f, 1}, false);
    GameObject& closedSign = b.block("closeDoorSign", nullptr, {1.6f, 2.1f, -0.16f}, {0.6f, 0.25f, 0.04f},
                                     Color{0.9f, 0.1f, 0.1f, 1}, false);
    openSign.SetActive(false);

    // Desk, store board, laptop, trash bin.
    GameObject& desk = b.block("CashierDesk", nullptr, {4.5f, 0.5f, 3.5f}, {2.6f, 1.f, 0.8f}, Color{0.45f, 0.3f, 0.2f, 1});
    b.block("CashierDeskTop", &desk.transform(), {0, 0.52f, 0}, {1.02f, 0.04f, 1.1f}, Color{0.2f, 0.2f, 0.22f, 1}, false);
    b.block("CashRegister", nullptr, {5.3f, 1.15f, 3.5f}, {0.45f, 0.3f, 0.4f}, Color{0.15f, 0.15f, 0.18f, 1});
    b.marker("CheckoutPos", nullptr, {4.5f, 0, 2.4f});
    b.marker("DeskSeat", nullptr, {4.5f, 0, 4.6f});
    b.block("StoreBoard", nullptr, {-2.2f, 1.6f, 0.14f}, {0.8f, 0.6f, 0.05f}, Color{0.1f, 0.3f, 0.6f, 1});
    b.block("LaptopTable", nullptr, {6.6f, 0.4f, 8.f}, {0.9f, 0.8f, 1.2f}, Color{0.5f, 0.35f, 0.22f, 1});
    b.block("Laptop", nullptr, {6.5f, 0.83f, 8.f}, {0.35f, 0.03f, 0.45f}, Color{0.2f, 0.2f, 0.24f, 1});
    b.block("LaptopScreen", nullptr, {6.72f, 1.f, 8.f}, {0.02f, 0.3f, 0.45f}, Color{0.3f, 0.6f, 0.95f, 1}, false);
    b.block("TrashBin", nullptr, {-6.6f, 0.45f, 2.f}, {0.6f, 0.45f, 0.6f}, Color{0.25f, 0.5f, 0.3f, 1}, true,
            PrimitiveType::Cylinder);
    GameObject& delivery = b.marker("DeliveryPoint", nullptr, {-5.2f, 0.3f, 1.6f});
    b.block("DeliveryPad", nullptr, {-5.2f, 0.005f, 1.6f}, {1.4f, 0.01f, 1.2f}, Color{0.95f, 0.75f, 0.1f, 1}, false);

    // Customers come in from the street and leave to it.
    std::vector<Ref<GameObject>> spawns;
    for (int i = 0; i < 3; ++i)
        spawns.emplace_back(b.marker("CustomerSpawn" + std::to_string(i), nullptr, {-3.f + 3.f * float(i), 0, -4.f}));
    GameObject& exitPoint = b.marker("killNPC", nullptr, {0, 0, -8.f});

    // Racks always in the store, and the eight that unlock.
    rack(b, "RackDryA", {-3.f, 0, 8.f}, 0, Color{0.9f, 0.55f, 0.15f, 1});
    rack(b, "RackDryB", {0.5f, 0, 8.f}, 0, Color{0.9f, 0.55f, 0.15f, 1});
    std::vector<Ref<GameObject>> lockable;
    lockable.emplace_back(rack(b, "GroceryRack", {-3.f, 0, 12.5f}, 0, Color{0.85f, 0.6f, 0.2f, 1}));
    lockable.emplace_back(rack(b, "FruitRack", {-6.95f, 0, 8.5f}, 90, Color{0.3f, 0.7f, 0.25f, 1}, 3));
    lockable.emplace_back(cooler(b, "Fridge", {-6.95f, 0, 13.f}, 90, Color{0.85f, 0.9f, 0.95f, 1}, false));
    lockable.emplace_back(cooler(b, "Freezer", {0.5f, 0, 18.8f}, 180, Color{0.8f, 0.88f, 1.f, 1}, true));
    lockable.emplace_back(rack(b, "GroceryRack2", {0.5f, 0, 12.5f}, 0, Color{0.85f, 0.6f, 0.2f, 1}));
    lockable.emplace_back(rack(b, "FruitRack2", {-6.95f, 0, 17.5f}, 90, Color{0.3f, 0.7f, 0.25f, 1}, 3));
    lockable.emplace_back(cooler(b, "Fridge2", {6.95f, 0, 14.f}, -90, Color{0.85f, 0.9f, 0.95f, 1}, false));
    lockable.emplace_back(cooler(b, "Freezer2", {4.f, 0, 18.8f}, 180, Color{0.8f, 0.88f, 1.f, 1}, true));
    for (auto& r : lockable) r->SetActive(false);

    // First-play guidance and the box that waits by the entrance.
    GameObject& laptopInd = indicator(b, "laptopIndicator", {6.5f, 1.6f, 8.f});
    GameObject& boxInd = indicator(b, "boxIndicator", {-4.5f, 1.1f, 4.f});
    GameObject& shelfInd = indicator(b, "shelfIndicator", {-1.f, 2.3f, 8.f});
    GameObject& deskInd = indicator(b, "deskIndicator", {4.5f, 1.8f, 3.5f});
    GameObject& openBoxAnim = indicator(b, "toOpenBoxAnim", {-4.5f, 1.3f, 4.f});
    GameObject& interactAnim = indicator(b, "toInteractAnim", {0, 1.6f, 5.f});
    GameObject& firstBox = e.Instantiate(*store.boxes[1], Vector3(-4.5f, 0.2f, 4.f), Quaternion(1, 0, 0, 0));
    firstBox.name = "spawnedBox";
    firstBox.SetActive(false);

    // The player.
    GameObject& player = BuildStorePlayer(e, {-1.5f, 0, 2.2f}, 40);

    // The hub, the HUD and the sound.
    GameObject& hub = e.CreateGameObject("GameManager");
    auto& gm = hub.AddComponent<GameManager>();
    GameObject& hudObj = e.CreateGameObject("UIManager");
    auto& ui = hudObj.AddComponent<UIManager>();
    GameObject& soundObj = e.CreateGameObject("SoundSystem");
    auto& sound = soundObj.AddComponent<SoundSystem>();
    const char* sourceNames[] = {"player", "fx", "music", "ambient"};
    Ref<AudioSource>* sources[] = {&sound.player, &sound.fx, &sound.music, &sound.ambient};
    for (int i = 0; i < 4; ++i) {
        GameObject& so = e.CreateGameObject(std::string("Audio_") + sourceNames[i], &soundObj.transform());
        auto& src = so.AddComponent<AudioSource>();
        src.playOnAwake = false;
        src.volume = i == 3 ? 0.6f : 1.f;
        *sources[i] = &src;
    }
    for (auto& c : store.clips) sound.clips.push_back(c.get());

    gm.product = store.products;
    gm.productList = &store.catalogue;
    gm.boxTemplates = store.boxes;
    gm.player = &player;
    gm.fps = StorePlayerController(player);
    gm.killNPC = &exitPoint;
    gm.customerSpawnPose = spawns;
    gm.generateProcutPose = &delivery;
    gm.startingTime = 7;
    gm.day = store.sky[1];
    gm.sunRise = store.sky[0];
    gm.sunSet = store.sky[2];
    gm.night = store.sky[3];
    gm.skyMaterial = store.skyMaterial;
    gm.shelfs_new = lockable;
    gm.openDoorSign = &openSign;
    gm.closeDoorSign = &closedSign;
    gm.laptopIndicator = &laptopInd;
    gm.boxIndicator = &boxInd;
    gm.shelfIndicator = &shelfInd;
    gm.deskIndicator = &deskInd;
    gm.toOpenBoxAnim = &openBoxAnim;
    gm.toInteractAnim = &interactAnim;
    gm.spawnedBox = &firstBox;

    ui.ProductLIst_ = &store.catalogue;
    ui.cameraLook = StorePlayerLook(player);
    BuildHud(e, ui, gm);
    if (gm.fps) {
        gm.fps->joystick = ui._joyStick;
        gm.fps->inputBlockers = ModalPanels(ui);
    }
}

}  // namespace content
