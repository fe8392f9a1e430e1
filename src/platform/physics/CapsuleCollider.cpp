/*
 * Builds a capsule's shape, with centre, radius and height written through to the base class's
 * shape.
 */
#include "platform/physics/CapsuleCollider.h"

namespace eng {

CapsuleCollider::CapsuleCollider() : Collider(ColliderShape::Kind::Capsule) {}

CapsuleCollider::CapsuleCollider(const Vector3& c, float r, float h) : CapsuleCollider() {
    center = c;
    radius = r;
    height = h;
}

}  // namespace eng
