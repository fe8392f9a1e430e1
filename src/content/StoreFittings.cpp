/*
 * Builds the fittings the player works with in the store and hands back references to them.
 * BuildFittings is the way in: it makes one SceneKit, gives it in turn to the builders of the
 * door, board, desk and bin, and puts the laptop together itself. Each fitting passes through
 * interactable, which sets its layer, outline and type; the board and desk then hang their signs,
 * places and poses on the component it returns. The bin's animator controller is kept in the
 * ContentStore, so it outlives one call and is shared by later ones.
 */
#include "content/StoreFittings.h"

#include <string>

#include "content/ContentStore.h"
#include "content/SceneKit.h"
#include "platform/animation/Animator.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Highlight.h"
#include "platform/render/MeshRenderer.h"
#include "world/CashierTable.h"
#include "world/Door.h"
#include "world/InteractableObjects.h"
#include "world/TrashBin.h"

namespace content {

using namespace eng;

namespace {

using Type = Interactable::Type;

// Makes an object something the player can aim at. The layer must be this one, since the player's
// interaction is given a mask of "Interactable" alone as its target. The caller gets the component
// back to fill in what its type needs.
InteractableObjects& interactable(GameObject& go, Type type) {
    go.layer = LayerMask::NameToLayer("Interactable");
    auto& io = go.AddComponent<InteractableObjects>();
    io.type = type;
    auto& outline = go.AddComponent<Highlight>();
    outline.outlineColor = Color{1.f, 0.85f, 0.2f, 1};
    outline.outlineWidth = 2.5f;
    io.highlightEffect = &outline;
    return io;
}

// The entrance door turns on its hinge at the left post; the zone customers walk through to
// come in lies on the street side, clear of the door leaf.
Ref<InteractableObjects> buildDoor(SceneKit& k) {
    // The object's origin is the hinge, so the collider and shapes are shifted half a door width
    // along x: from -1.2 the 2.4 wide door reaches to 1.2, centred on the entrance.
    GameObject& door = k.marker("Door", nullptr, {-1.2f, 0, 0});
    door.AddComponent<BoxCollider>(Vector3(1.2f, 1.2f, 0), Vector3(2.4f, 2.4f, 0.06f));
    k.shape("DoorLeaf", &door.transform(), {1.2f, 1.2f, 0}, {2.36f, 2.36f, 0.04f}, Color{0.7f, 0.85f, 0.95f, 0.35f});
    k.shape("DoorFrame", &door.transform(), {0.03f, 1.2f, 0}, {0.06f, 2.4f, 0.06f}, Color{0.2f, 0.45f, 0.35f, 1});
    k.shape("DoorHandle", &door.transform(), {2.2f, 1.05f, 0}, {0.04f, 0.3f, 0.1f}, Color{0.75f, 0.75f, 0.78f, 1});
    door.AddComponent<Door>();
    auto& io = interactable(door, Type::door);

    GameObject& zone = k.marker("ShopEnterance", nullptr, {0, 1.2f, -0.6f});
    zone.tag = "ShopEnterance";
    zone.AddComponent<BoxCollider>(Vector3(0), Vector3(2.4f, 2.4f, 0.6f)).isTrigger = true;
    return &io;
}

// The open/closed board by the door: it shows its closed face into the store until turned.
Ref<InteractableObjects> buildBoard(SceneKit& k) {
    GameObject& board = k.marker("StoreBoard", nullptr, {-2.2f, 1.6f, 0.14f});
    board.AddComponent<BoxCollider>(Vector3(0), Vector3(0.8f, 0.5f, 0.08f));
    k.shape("StoreBoardFrame", &board.transform(), {0, 0, 0}, {0.84f, 0.54f, 0.03f}, Color{0.15f, 0.15f, 0.17f, 1});
    // Makes one face of the board with its own outline, so each can light up separately. The text
    // sits at -0.008, just clear of the panel's surface at -0.005, and reads from the face's -z; a
    // yaw of 180 therefore makes it read from +z.
    auto face = [&k, &board](const std::string& name, float z, float yaw, Color color, const std::string& text) -> GameObject& {
        GameObject& f = k.marker(name, &board.transform(), {0, 0, z});
        f.transform().setLocalEulerAngles({0, yaw, 0});
        k.shape(name + "Panel", &f.transform(), {0, 0, 0}, {0.78f, 0.48f, 0.01f}, color);
        auto& outline = f.AddComponent<Highlight>();
        outline.outlineColor = Color{1.f, 0.85f, 0.2f, 1};
        outline.outlineWidth = 2.5f;
        GameObject& sign = k.board(name + "Board", &f.transform(), {0, 0, -0.008f}, {700, 400}, Color{1, 1, 1, 0});
        k.boardText(name + "Text", sign, {0, 0}, {700, 300}, text, 150, Color{1, 1, 1, 1});
        return f;
    };
    // The closed face looks into the store (+z); the open one out to the street until turned.
    GameObject& closedFace = face("closedSign", 0.02f, 180, Color{0.85f, 0.1f, 0.1f, 1}, "CLOSED");
    GameObject& openFace = face("openSign", -0.02f, 0, Color{0.1f, 0.7f, 0.2f, 1}, "OPEN");
    auto& io = interactable(board, Type::board);
    io.highlightEffect = nullptr;  // the faces light up instead
    io.openSign = &openFace;
    io.closedSign = &closedFace;
    return &io;
}

// The desk: the player's seat faces the entrance, customers queue along the front and then
// up the aisle. Queue places differ from each other (and from the racks' standing points) in
// both x and z.
Ref<InteractableObjects> buildDesk(SceneKit& k, Ref<GameObject>& card) {
    GameObject& desk = k.block("CashierDesk", nullptr, {4.5f, 0.5f, 3.5f}, {2.6f, 1.f, 0.8f}, Color{0.45f, 0.3f, 0.2f, 1});
    k.shape("CashierDeskTop", &desk.transform(), {0, 0.52f, 0}, {1.02f, 0.04f, 1.1f}, Color{0.2f, 0.2f, 0.22f, 1});
    k.block("CashRegister", nullptr, {5.3f, 1.19f, 3.6f}, {0.45f, 0.3f, 0.4f}, Color{0.15f, 0.15f, 0.18f, 1});
    k.shape("Scanner", nullptr, {5.2f, 1.06f, 3.2f}, {0.3f, 0.03f, 0.25f}, Color{0.1f, 0.1f, 0.12f, 1});
    auto& io = interactable(desk, Type::desk);
    // Height of the desk's upper surface: the top's centre is at 0.5 + 0.52 = 1.02 and half its
    // thickness adds 0.02. Change it together with the desk, or products and card will float or
    // sink.
    constexpr float top = 1.04f;
    for (int i = 0; i < 5; ++i)
        io.productsPlaceHolderDesk.emplace_back(
            k.marker("DeskPlace" + std::to_string(i), nullptr, {3.55f + 0.3f * float(i), top, 3.3f}));
    // Index 0 is the place at the desk. The first five run along the front towards smaller x, the
    // other five turn up the aisle towards larger z. Keep the uneven offsets: a customer counts as
    // standing once one coordinate matches its target, so places sharing an x or z could stop one
    // too early.
    const Vector3 queue[] = {{4.30f, 0, 2.45f}, {3.68f, 0, 2.52f}, {3.06f, 0, 2.43f}, {2.44f, 0, 2.50f},
                             {1.82f, 0, 2.41f}, {1.45f, 0, 3.05f}, {1.52f, 0, 3.67f}, {1.41f, 0, 4.29f},
                             {1.49f, 0, 4.91f}, {1.38f, 0, 5.53f}};
    for (std::size_t i = 0; i < std::size(queue); ++i)
        io.customerPlaceHolderDesk.emplace_back(k.marker("QueuePlace" + std::to_string(i), nullptr, queue[i]));
    GameObject& seat = k.marker("camPoseCashier", nullptr, {4.5f, 1.85f, 4.8f});
    // Turned to -z, towards the entrance, and tipped 20 degrees down to the desk.
    seat.transform().setLocalEulerAngles({20, 180, 0});
    io.camPoseCashier = &seat;
    io.checkOutPose = &k.marker("checkOutPose", nullptr, {5.2f, 1.1f, 3.2f});
    // Raised by half its thickness of 0.006, so its underside rests on the desk top.
    GameObject& c = k.shape("cardOnCashier", nullptr, {4.95f, top + 0.003f, 3.75f}, {0.086f, 0.006f, 0.054f},
                            Color{0.15f, 0.35f, 0.75f, 1});
    io.cardOnCashier = &c;
    card = &c;
    auto& table = desk.AddComponent<CashierTable>();
    table.camPose = &seat;
    return &io;
}

// The bin swallows boxes thrown into its mouth (a trigger over the opening) or dropped onto it.
Ref<InteractableObjects> buildBin(SceneKit& k, ContentStore& store) {
    GameObject& bin = k.marker("TrashBin", nullptr, {-6.6f, 0, 2.f});
    bin.AddComponent<BoxCollider>(Vector3(0, 0.45f, 0), Vector3(0.6f, 0.9f, 0.6f));
    // The solid box ends at 0.9 and this trigger spans 0.9 to 1.2, so a box can enter it from
    // above without being stopped; it is a little wider than the bin to catch one landing on the
    // edge.
    bin.AddComponent<BoxCollider>(Vector3(0, 1.05f, 0), Vector3(0.7f, 0.3f, 0.7f)).isTrigger = true;
    bin.AddComponent<NavMeshSurface>();
    k.shape("TrashBinBody", &bin.transform(), {0, 0.45f, 0}, {0.6f, 0.45f, 0.6f}, Color{0.25f, 0.5f, 0.3f, 1},
            PrimitiveType::Cylinder);
    // The pivot lies on the bin's +z edge and the disc is moved back by the same 0.3, so the
    // closed lid is centred over the bin but turns about its edge. The clip below finds it by the
    // name "Lid".
    GameObject& lid = k.marker("Lid", &bin.transform(), {0, 0.91f, 0.3f});
    k.shape("TrashBinLid", &lid.transform(), {0, 0.01f, -0.3f}, {0.64f, 0.02f, 0.64f}, Color{0.2f, 0.4f, 0.25f, 1},
            PrimitiveType::Cylinder);
    // Built on the first call only; later bins share it. The store owns both clip and controller,
    // so the plain pointers held by the state and by binController last as long as the store keeps
    // them.
    if (store.binController == nullptr) {
        auto flap = std::make_unique<AnimationClip>("DumpsterAnim", 0.8f);
        flap->curves.push_back(
            {"Lid", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.25f, {-75, 0, 0}}, {0.8f, {0, 0, 0}}}});
        auto c = std::make_unique<AnimatorController>();
        c->name = "TrashBin";
        c->states.push_back({"Idle", nullptr, 1.f, 1.f});
        c->states.push_back({"DumpsterAnim", store.keepMotion(std::move(flap)), 0.8f, 1.f});
        // With no conditions, the state falls back to Idle when its clip has played through. No
        // transition leads the other way, so the swing has to be started by its state name.
        c->transitions.push_back({"DumpsterAnim", "Idle", {}, true, 1.f, false});
        c->defaultState = "Idle";
        store.controllers.push_back(std::move(c));
        store.binController = store.controllers.back().get();
    }
    auto& anim = bin.AddComponent<Animator>();
    anim.runtimeAnimatorController = store.binController;
    bin.AddComponent<TrashBin>().anim = &anim;
    return &interactable(bin, Type::trashbin);
}

}  // namespace

// The desk's builder fills in the card through its reference argument, since its return value is
// the desk itself.
StoreFittings BuildFittings(Engine& e, ContentStore& store) {
    SceneKit k(e);
    StoreFittings f;
    f.door = buildDoor(k);
    f.board = buildBoard(k);
    f.desk = buildDesk(k, f.card);
    k.block("LaptopTable", nullptr, {6.6f, 0.4f, 8.f}, {0.9f, 0.8f, 1.2f}, Color{0.5f, 0.35f, 0.22f, 1});
    GameObject& laptop = k.block("Laptop", nullptr, {6.5f, 0.83f, 8.f}, {0.35f, 0.03f, 0.45f}, Color{0.2f, 0.2f, 0.24f, 1});
    k.shape("LaptopScreen", nullptr, {6.72f, 1.f, 8.f}, {0.02f, 0.3f, 0.45f}, Color{0.3f, 0.6f, 0.95f, 1});
    f.laptop = &interactable(laptop, Type::laptop);
    f.bin = buildBin(k, store);
    return f;
}

}  // namespace content
