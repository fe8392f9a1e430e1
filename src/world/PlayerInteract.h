#pragma once
// The player's hands and eyes: what the aim ray hits and which HUD buttons fit it, the interact
// button's dispatch by type (pick up a box, stock a shelf, sit at the desk, turn the board, open
// the door, open the market), carrying, opening and throwing boxes, taking a product back from
// a shelf, the first-play guidance, the seat at the cashier desk, and moving racks: the picked
// rack follows the floor point the camera looks at, snapped to a grid, turns in steps and is put
// down only where its floor space meets no wall, fitting or other rack.
//
// Sections: fields · the per-frame step · operations bound to the HUD and keys · the desk seat ·
// furniture placement.

#include <string>

#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "world/Interactable.h"

namespace eng {
class Camera;
class Collider;
class Highlight;
}  // namespace eng
class InteractableObjects;

class PlayerInteract : public eng::Component {
    ENGINE_CLASS(PlayerInteract)
public:
    using Obj = eng::Ref<eng::GameObject>;

    // Fields in the game's order; "authored" ones are set by the scene.
    /// Layers the aim ray can hit (authored); "Ignore Raycast" never.
    int targetLayer = 0;
    /// The player's camera (authored).
    eng::Ref<eng::Camera> cam;
    /// The camera's normal parent, the player's head (authored).
    Obj camHolder;
    /// Length of the aim ray.
    float rayDistance = 2;
    /// The aim ray's last hit.
    eng::RaycastHit hit;
    /// Size of the push given to a thrown box.
    float throwForce = 10;
    /// Where a carried box is held, in front of the camera (authored).
    Obj placeHolder;
    /// The carried box, or none.
    Obj pickedObject;
    /// full while something is carried.
    Interactable::State state = Interactable::State::empty;
    /// What the aim hits this frame, or none after a miss; the desk while the shortcut takes the seat.
    Obj newtarget;
    /// The object treated as the current target: it changes only when the aim meets another name.
    Obj oldtarget;
    /// The player sits at the desk.
    bool isOnCheckOutTable = false;
    /// A rack is being placed.
    bool isPlacingShelf = false;
    /// Degrees of one turn of the rack being placed.
    float rotationAngle = 90;
    /// The rack under aim (and the rack being placed) and the outline of the shelf it was picked by.
    Obj currentShelfModel;
    eng::Ref<eng::Highlight> currentShelfHighligter;
    /// The layers of the floor a rack being placed follows (authored).
    int floorLayer = 0;
    /// The grid a rack being placed snaps to, in metres.
    float snapAmount = 0.5f;
    /// The rack's own layer, given back when it is put down.
    int originalLayer = 0;
    /// The room's walls and the places kept clear, on "Unplaceable" (authored).
    Obj roomCol;
    /// The rack's pose when it was picked up; cancelling puts it back there.
    eng::Vector3 shelfLastPos{0, 0, 0};
    eng::Quaternion shelfLastRot{1, 0, 0, 0};
    /// The floor-space collider of currentShelfModel.
    eng::Ref<eng::Collider> currentCol;
    /// The HUD only seen from the desk seat (authored): shown on sitting down, hidden on leaving.
    Obj deskLayer;
    /// The take-back button (authored): offered while a box is carried over a shelf it can take from.
    Obj takeBackBtn;

    /// The unplaceable colliders go off: they are only on while a rack is being placed.
    void Start() override;
    /// Hands, aim ray and keys, rack under aim, empty-trash button, desk buttons, take-back
    /// button, furniture placement.
    void Update() override;

    // Operations bound to the HUD and keys.
    /// The interact button: what it does depends on the type of the object aimed at.
    void IntercatWithObject();
    /// Takes the aimed box into the hands.
    void PickUpObject();
    /// Drops the carried box with a push; an empty one joins the thrown boxes unless aimed at the bin.
    void ThrowPickedObject();
    /// Moves one product from the carried box onto the aimed shelf; ends the first-play guidance.
    void PlaceProducts();
    /// Moves the aimed shelf's last product back into the carried box, when the box takes it.
    void TakeBackPlacedProducts();
    /// Hides the wrong-shelf message (a delayed call, restarted while the player aims at the wrong shelf).
    void HideNotification();
    /// The message for a box of products of this kind over a shelf of another.
    static std::string WrongShelfMessage(int kind);

    // The desk seat.
    /// Takes the seat at the aimed desk: the store opens if it is closed and the day is not
    /// over, the camera moves to the desk's pose, walking and looking stop and the leave button
    /// shows.
    void FocusCam();
    /// Starts the leave-desk routine (the leave button, the K key).
    void UnFocusCam();
    /// Takes the desk seat from anywhere (the serve-customers shortcut), dropping what is carried.
    void CustomFocus();

    // Furniture placement.
    /// Lifts the rack under aim: it follows the aim from the next frame, the unplaceable
    /// colliders come on and the rotate, place and cancel buttons show.
    void StartShelfPlacement();
    /// Turns the rack being placed by rotationAngle about its own up axis.
    void RotateShelf();
    /// Puts the rack being placed down where it is, unless it overlaps something ("Can't").
    void PlaceShelf();
    /// Sends the rack being placed back to the pose it was picked up in.
    void CancelPlace();
    /// Whether the floor space of currentShelfModel overlaps another unplaceable collider.
    bool IsCollidingWithWalls();
    void TurnOnAllUnplaceAbleCols();
    void TurnOffAllUnplaceAbleCols();
    /// Where a rack at height hy goes for the camera at c and the floor hit h: kept 3 to 4 m from
    /// the camera (in three dimensions), then x and z snapped to snapAmount, halves to even.
    eng::Vector3 SnapPlacementPoint(float cx, float cy, float cz, float hx, float hy, float hz) const;
    /// 1 when the rack, its origin at x, z on its own floor height and turned angle degrees,
    /// would overlap another unplaceable collider, else 0; the unplaceable colliders are on for
    /// the test and the rack and the colliders are left as they were.
    int WouldOverlap(eng::GameObject& rack, float x, float z, float angle);

    static void Reflect(eng::MethodTable& m);

private:
    // The per-frame step.
    void aim();
    void shelfRules(InteractableObjects& shelf);
    void rackUnderAim();
    void deskButtons();
    void takeBackButton();
    /// The shelf's last product if the carried box could take it back, else null.
    static eng::Ref<eng::GameObject> takeBackProduct(const InteractableObjects* box,
                                                     const InteractableObjects* shelf);
    /// Moves the rack being placed to the snapped floor point under the aim and colours its outline.
    void ChangeShelfPos();
    /// The overlap test of a rack's floor-space collider where it stands now.
    bool overlapsOthers(const eng::Collider& floorSpace) const;
    /// Puts the rack being placed at a pose; customers on their way to its standing points follow them.
    void moveRack(const eng::Vector3& position, const eng::Quaternion& rotation);
    /// Ends a placement: layer, buttons, outline, view and colliders as before it began.
    void endPlacement();
    /// A carried box destroyed in the hands leaves them empty: its buttons go.
    void handsGone();
    InteractableObjects* carried() const;
    /// The room's and every placed rack's unplaceable collider on or off.
    void showUnplaceableCols(bool on);

    eng::Routine LeaveDesk();
    /// Stops the camera's moves and a leave still under way.
    void stopCamera();
    eng::RoutineHandle leaving_;
    eng::Tween camMove_, camTurn_;
    bool carrying_ = false;  // the hands held a box at the last look
};
