#pragma once
// The player's side of the world: for now the seat at the cashier desk (sitting down, leaving,
// the shortcut to it from anywhere, the K key) and dropping the carried box, which sitting down
// does first.

#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/Interactable.h"

namespace eng {
class Camera;
}

class PlayerInteract : public eng::Component {
    ENGINE_CLASS(PlayerInteract)
public:
    using Obj = eng::Ref<eng::GameObject>;

    // Fields in the game's order; "authored" ones are set by the scene.
    /// The player's camera (authored).
    eng::Ref<eng::Camera> cam;
    /// The camera's normal parent, the player's head (authored).
    Obj camHolder;
    /// Size of the push given to a thrown box.
    float throwForce = 10;
    /// The carried box, or none.
    Obj pickedObject;
    /// full while something is carried.
    Interactable::State state = Interactable::State::empty;
    /// What the aim hits this frame; the desk while the shortcut takes the seat.
    Obj newtarget;
    /// The player sits at the desk.
    bool isOnCheckOutTable = false;
    /// A rack is being placed.
    bool isPlacingShelf = false;
    /// The HUD only seen from the desk seat (authored): shown on sitting down, hidden on leaving.
    Obj deskLayer;

    void Update() override;

    /// Takes the seat at the aimed desk: the store opens if it is closed, the camera moves to
    /// the desk's pose, walking and looking stop and the leave button shows.
    void FocusCam();
    /// Starts the leave-desk routine (the leave button).
    void UnFocusCam();
    /// Takes the desk seat from anywhere (the serve-customers shortcut), dropping what is carried.
    void CustomFocus();
    /// Drops the carried box with a push; an empty one joins the thrown boxes unless aimed at the bin.
    void ThrowPickedObject();

    static void Reflect(eng::MethodTable& m);

private:
    eng::Routine LeaveDesk();
    /// Stops the camera's moves and a leave still under way.
    void stopCamera();
    eng::RoutineHandle leaving_;
    eng::Tween camMove_, camTurn_;
};
