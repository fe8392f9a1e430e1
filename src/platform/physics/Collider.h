#pragma once
// Base of the collision shapes. A collider is in the physics world while it is enabled and its
// object is active, so rays, overlaps, contacts and taps only ever see those.
//
// A solid (non-trigger) collider on the same object as a Rigidbody moves with that body; any
// other collider is static and follows its Transform. Static colliders raise no contact events
// with each other: give moving characters a (kinematic) Rigidbody so trigger zones notice them.

#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class Rigidbody;
class Physics;
namespace physics_detail {
struct ColliderRec;
struct Internals;
}

/// A collider's geometry in its object's own space (before the object's scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box: full size
    float radius = 0.5f;    // sphere, capsule
    float height = 2.f;     // capsule, end to end
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;     // mesh, three indexes a triangle
    unsigned meshVersion = 0;
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
    ENGINE_CLASS(Collider)
public:
    /// A trigger reports overlaps (OnTriggerEnter) and stops nothing.
    bool isTrigger = false;

    ~Collider() override;

    /// World-space box around the shape, from the current Transform (also while disabled).
    Bounds bounds() const;
    /// The body this collider moves with: on its own object, or the nearest one above it.
    Rigidbody* attachedRigidbody() const;
    /// The shape in the object's own space (the subclasses' fields live here).
    const ColliderShape& shape() const { return shape_; }
    /// Appends the shape's triangles in world space (spheres and capsules as their box).
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const;
    /// Whether the physics world holds this collider now.
    bool inWorld() const { return rec_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderShape::Kind kind) { shape_.kind = kind; }
    ColliderShape shape_;

private:
    friend class Physics;
    friend struct physics_detail::Internals;
    physics_detail::ColliderRec* rec_ = nullptr;
    Physics* physics_ = nullptr;
};

}  // namespace eng
