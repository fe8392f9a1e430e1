#include "content/StoreScene.h"

#include "content/ContentStore.h"
#include "content/HudLayout.h"
#include "content/SceneKit.h"
#include "content/StoreCustomers.h"
#include "content/StoreFittings.h"
#include "content/StorePlayer.h"
#include "content/StoreRacks.h"
#include "core/GameManager.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"
#include "world/InteractableObjects.h"
#include "world/PlayerInteract.h"
#include "world/Product.h"

namespace content {

using namespace eng;

namespace {

// The shop: x from -7.5 to 7.5, z from 0 (the street front) to 20 (the back wall), y up.
constexpr float kHalfWidth = 7.5f, kDepth = 20.f, kWallHeight = 3.f, kWall = 0.2f;

GameObject& indicator(SceneKit& k, const std::string& name, Vector3 pos) {
    GameObject& go = k.shape(name, nullptr, pos, {0.25f, 0.25f, 0.25f}, Color{1.f, 0.85f, 0.1f, 1}, PrimitiveType::Sphere);
    go.SetActive(false);
    return go;
}

// A box from its lowest to its highest corner, as a trigger of roomCol (which stands at the origin).
void keepOut(GameObject& room, Vector3 from, Vector3 to) {
    room.AddComponent<BoxCollider>((from + to) * 0.5f, glm::abs(to - from)).isTrigger = true;
}

// The floor a rack can be put down on: the room's walls, with everything beyond them, and the
// places that must stay clear (the desk and its seat, the queue, the door's swing, the delivery
// point, the laptop and the bin). Triggers on "Unplaceable", on only while a rack is being placed.
// The places are floor-level slabs: they meet any rack but stay under the desk's taps.
GameObject& buildRoomCol(Engine& e, const StoreFittings& f, const GameObject& delivery) {
    GameObject& room = e.CreateGameObject("roomCol");
    room.layer = LayerMask::NameToLayer("Unplaceable");
    constexpr float out = 10, in = kWall / 2, low = 0.02f, high = 0.5f;
    // Ten metres thick, so a rack pushed past a wall is still on it.
    keepOut(room, {-kHalfWidth - out, 0, kDepth - in}, {kHalfWidth + out, kWallHeight, kDepth + out});
    keepOut(room, {-kHalfWidth - out, 0, -out}, {-kHalfWidth + in, kWallHeight, kDepth + out});
    keepOut(room, {kHalfWidth - in, 0, -out}, {kHalfWidth + out, kWallHeight, kDepth + out});
    keepOut(room, {-kHalfWidth - out, 0, -out}, {kHalfWidth + out, kWallHeight, in});  // the street front
    auto around = [&](Vector3 centre, float halfX, float halfZ) {
        keepOut(room, {centre.x - halfX, low, centre.z - halfZ}, {centre.x + halfX, high, centre.z + halfZ});
    };
    auto grown = [&](const Bounds& b, float by) {
        keepOut(room, {b.min().x - by, low, b.min().z - by}, {b.max().x + by, high, b.max().z + by});
    };
    if (const InteractableObjects* desk = f.desk.get()) {
        // The desk and the seat behind it.
        Bounds b = desk->gameObject().GetComponent<Collider>()->bounds();
        if (desk->camPoseCashier) b.Encapsulate(desk->camPoseCashier->transform().position());
        grown(b, 0.4f);
        for (const auto& place : desk->customerPlaceHolderDesk)
            if (place) around(place->transform().position(), 0.45f, 0.45f);
    }
    if (const InteractableObjects* door = f.door.get()) {
        // The leaf turns into the store on its hinge, as far round as its own width.
        const Vector3 hinge = door->transform().position();
        const float leaf = door->gameObject().GetComponent<Collider>()->bounds().size().x;
        keepOut(room, {hinge.x - leaf / 2 - 0.2f, low, 0}, {hinge.x + leaf + 0.2f, high, leaf + 0.2f});
    }
    around(delivery.transform().position(), 0.8f, 0.7f);
    if (const InteractableObjects* laptop = f.laptop.get()) {
        // The table and the floor in front of it.
        const Vector3 at = laptop->transform().position();
        keepOut(room, {at.x - 1.3f, low, at.z - 0.8f}, {at.x + 0.6f, high, at.z + 0.8f});
    }
    if (const InteractableObjects* bin = f.bin.get()) grown(bin->gameObject().GetComponent<Collider>()->bounds(), 0.3f);
    return room;
}

}  // namespace

void BuildStoreScene(Engine& e, ContentStore& store) {
    // The racks come first: their shelves' ids key the saved shelf contents, so whatever is
    // authored later must not shift them.
    const StoreRacks racks = BuildRacks(e);
    SceneKit b(e);

    // Light and sky.
    GameObject& sun = e.CreateGameObject("Sun");
    sun.transform().setLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    e.CreateGameObject("Sky").AddComponent<Skybox>().material = store.skyMaterial;

    // Floor, street and walls.
    GameObject& floor = b.block("Floor", nullptr, {0, -0.05f, kDepth / 2}, {2 * kHalfWidth, 0.1f, kDepth},
                                Color{1, 1, 1, 1});
    floor.tag = "Floor";
    // What a rack being placed follows.
    floor.layer = LayerMask::NameToLayer("Floor");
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
            b.shape("WindowMullion" + n + std::to_string(k), nullptr,
                    {cx - side / 2 + side * float(k) / 3.f, 1.65f, 0}, {0.08f, 1.7f, 0.1f}, trim);
    }
    b.block("DoorLintel", nullptr, {0, 2.7f, 0}, {2 * doorHalf, 0.6f, kWall}, trim);
    // Open to the sky, so the day's light is seen from inside; beams carry the lamps.
    for (int i = 0; i < 5; ++i) {
        const float z = 2.f + 4.f * float(i);
        b.shape("RoofBeam" + std::to_string(i), nullptr, {0, kWallHeight - 0.1f, z}, {2 * kHalfWidth, 0.15f, 0.2f},
                Color{0.55f, 0.55f, 0.58f, 1});
        b.shape("Lamp" + std::to_string(i), nullptr, {0, kWallHeight - 0.2f, z}, {4.f, 0.06f, 0.3f},
                Color{1.f, 1.f, 0.95f, 1});
    }
    b.shape("ShopSign", nullptr, {0, 3.3f, -0.15f}, {6.f, 0.6f, 0.1f}, Color{0.9f, 0.3f, 0.15f, 1});

    // The entrance signs, the door, the board, the desk, the laptop and the bin.
    GameObject& openSign = b.shape("openDoorSign", nullptr, {1.9f, 2.1f, -0.16f}, {0.6f, 0.25f, 0.04f},
                                   Color{0.1f, 0.85f, 0.2f, 1});
    GameObject& closedSign = b.shape("closeDoorSign", nullptr, {1.9f, 2.1f, -0.16f}, {0.6f, 0.25f, 0.04f},
                                     Color{0.9f, 0.1f, 0.1f, 1});
    openSign.SetActive(false);
    const StoreFittings fittings = BuildFittings(e, store);
    GameObject& delivery = b.marker("DeliveryPoint", nullptr, {-5.2f, 0.3f, 1.6f});
    b.shape("DeliveryPad", nullptr, {-5.2f, 0.005f, 1.6f}, {1.4f, 0.01f, 1.2f}, Color{0.95f, 0.75f, 0.1f, 1});
    GameObject& roomCol = buildRoomCol(e, fittings, delivery);

    // Customers come in from the street and leave to it.
    const StoreCustomers customers = BuildCustomers(e);

    // First-play guidance and the box that waits by the entrance: a box of a first-licence
    // dry product that one shelf takes whole.
    GameObject& laptopInd = indicator(b, "laptopIndicator", {6.5f, 1.6f, 8.f});
    GameObject& boxInd = indicator(b, "boxIndicator", {-4.5f, 1.1f, 4.f});
    GameObject& shelfInd = indicator(b, "shelfIndicator", {-1.f, 2.3f, 7.f});
    // Above the queue's heads: seen from the floor, out of the seat's view of the customer.
    GameObject& deskInd = indicator(b, "deskIndicator", {4.5f, 2.45f, 3.5f});
    GameObject& openBoxAnim = indicator(b, "toOpenBoxAnim", {-4.5f, 1.3f, 4.f});
    GameObject& interactAnim = indicator(b, "toInteractAnim", {0, 1.6f, 5.f});
    const Prefab* firstProduct = e.FindTemplate(kFirstBoxProduct);
    const Product* firstSpec = firstProduct ? firstProduct->GetComponent<Product>() : nullptr;
    const std::size_t firstBoxSize = firstSpec ? std::size_t(firstSpec->boxSize) : 0;
    GameObject& firstBox = e.Instantiate(*store.boxes.at(firstBoxSize), Vector3(-4.5f, 0.02f, 4.f), Quaternion(1, 0, 0, 0));
    firstBox.name = "spawnedBox";
    firstBox.GetComponent<InteractableObjects>()->_mainProduct = firstProduct;
    firstBox.SetActive(false);

    // The player.
    GameObject& player = BuildStorePlayer(e, {-1.25f, 0, 3.7f}, 12);
    StorePlayerInteract(player).roomCol = &roomCol;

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

    gm.shelfes = racks.always;
    gm.product = store.products;
    gm.player = &player;
    gm.fps = StorePlayerController(player);
    gm.cashierInteractableScript = fittings.desk;
    gm.killNPC = customers.exitPoint;
    gm.customersObjectPooling = customers.pool;
    gm.productList = &store.catalogue;
    gm.customerSpawnPose = customers.entries;
    gm.generateProcutPose = &delivery;
    gm.boxTemplates = store.boxes;
    gm.dummyDebitCard = fittings.card;
    gm.startingTime = 7;
    gm.day = store.sky[1];
    gm.sunRise = store.sky[0];
    gm.sunSet = store.sky[2];
    gm.night = store.sky[3];
    gm.skyMaterial = store.skyMaterial;
    gm.shelfs_new = racks.lockable;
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
    BuildHud(e, ui, gm, StorePlayerInteract(player));
    if (gm.fps) {
        gm.fps->joystick = ui._joyStick;
        gm.fps->inputBlockers = ModalPanels(ui);
    }
}

}  // namespace content
