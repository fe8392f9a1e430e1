#pragma once
// The player: an upright capsule that walks on the floor and slides along walls and racks, with
// a camera at eye height. Movement comes from the frame's input (stick, or WASD and arrow keys
// held); the view turns through Look, which FirstPersonLook calls with the look input. While
// the on-screen stick is hidden, movement input does nothing; while one of the input blockers
// (panels that take the whole game) is shown, neither movement nor look input does anything.
//
// The object's position is the capsule's feet. The body turns about y; the camera pitches.
// The capsule itself is not a collider: give the player a CapsuleCollider and a kinematic
// Rigidbody if rays or trigger zones should notice it (the controller never collides with
// anything in its own hierarchy, such as a carried box).

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <array>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class FirstPersonController : public Component {
    ENGINE_CLASS(FirstPersonController)
public:
    /// The keys the controller walks on, by the engine's key names: forward, back, right, left.
    static constexpr std::array<std::array<std::string_view, 2>, 4> kWalkKeys{
        {{"w", "up"}, {"s", "down"}, {"d", "right"}, {"a", "left"}}};
    /// Whether a key name is one the controller walks on.
    static bool IsWalkKey(std::string_view key);

    /// While true the view does not turn from the look input; while false it turns every frame.
    bool IsIdle = false;
    float walkSpeed = 3.f;
    float radius = 0.3f;
    float height = 1.8f;
    float eyeHeight = 1.6f;  // where a camera made by the controller sits
    float gravity = 20.f;
    float stepOffset = 0.3f;
    float minPitch = -80.f, maxPitch = 80.f;  // degrees, positive looks down
    int collisionMask = LayerMask::AllLayers;
    /// The on-screen stick; while it is set and inactive, movement input is ignored.
    Ref<GameObject> joystick;
    /// Panels that take the whole game: while one of them is shown, movement and look input are
    /// ignored.
    std::vector<Ref<GameObject>> inputBlockers;

    /// The player's camera: the first in its children, or one made at eye height in Awake.
    Camera* camera() const { return camera_.get(); }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    bool isGrounded() const { return grounded_; }
    /// Whether one of the input blockers is shown.
    bool inputBlocked() const;
    Vector3 velocity() const { return velocity_; }

    /// Turns the view by degrees (dx positive turns right, dy positive looks up), unless IsIdle.
    void Look(float dx, float dy);
    /// Takes the camera's current world view as the body's yaw and the camera's pitch.
    void AdoptCameraView();
    /// Moves the capsule by a displacement, sliding along what it meets.
    void Move(const Vector3& displacement);

    void Awake() override;
    void Update() override;

private:
    void applyView();
    /// The last move's inputs and outcome: the same move again from the same place, with the
    /// same solids around, comes out the same without asking the world again (a player standing
    /// still, or sitting at a desk, moves every frame).
    struct LastMove {
        bool valid = false;
        Vector3 feet{0, 0, 0}, displacement{0, 0, 0};
        bool grounded = false;
        float radius = 0, height = 0, stepOffset = 0;
        int mask = 0;
        SolidsPrint around;
        Vector3 outcome{0, 0, 0};
        bool grounded2 = false;
        bool aroundKnown = false;  // around was looked at for this move's start
    } last_;
    SolidsPrint around_;
    Ref<Camera> camera_;
    float yaw_ = 0, pitch_ = 0;
    float fallSpeed_ = 0;
    bool grounded_ = false;
    Vector3 velocity_{0, 0, 0};
};

}  // namespace eng
