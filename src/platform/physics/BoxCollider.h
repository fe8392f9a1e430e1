#pragma once
// A box collider: centre and full size in the object's space.

#include "platform/physics/Collider.h"

namespace eng {

/// A box in world space: its centre, half-size along its own axes, and how it is turned.
struct OrientedBox {
    Vector3 center{0, 0, 0};
    Vector3 halfExtents{0, 0, 0};
    Quaternion orientation{1, 0, 0, 0};
};

class BoxCollider : public Collider {
    ENGINE_CLASS(BoxCollider)
public:
    Vector3& center = shape_.center;
    Vector3& size = shape_.size;

    BoxCollider();
    BoxCollider(const Vector3& c, const Vector3& s);

    /// The box as it stands in the world now (the object's scale applied along its own axes),
    /// for an overlap query that fits it exactly, turned or not; bounds() would widen a turned box.
    OrientedBox worldBox() const;
};

}  // namespace eng
