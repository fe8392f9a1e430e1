#pragma once
// A rigid body: the solid colliders on its own object move with it. Kinematic bodies follow
// their Transform and push dynamic ones; dynamic bodies are moved by the simulation, which
// writes their pose back to the Transform after each physics step.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class Physics;
namespace physics_detail {
struct BodyRec;
struct Internals;
}

/// How a force is applied: over one physics step (Force, Acceleration) or at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    ENGINE_CLASS(Rigidbody)
public:
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Kinematic: moved only through its Transform; physics does not move it.
    bool isKinematic = false;
    bool freezeRotation = false;

    ~Rigidbody() override;

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vector3& w);
    /// Adds a world-space force; Force and Acceleration act during the next physics step only.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the body's own frame (its current rotation).
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();
    /// Whether the physics world holds this body now.
    bool inWorld() const { return rec_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend struct physics_detail::Internals;
    physics_detail::BodyRec* rec_ = nullptr;
    Physics* physics_ = nullptr;
    // Kept here so calls made before the body joins the world still count.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    Vector3 pendingForce_{0, 0, 0};     // newtons, world
    Vector3 pendingAccel_{0, 0, 0};     // m/s^2, world
    Vector3 pendingImpulse_{0, 0, 0};   // N s, world
    Vector3 pendingVelocity_{0, 0, 0};  // m/s, world
};

}  // namespace eng
