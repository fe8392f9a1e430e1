/*
 * Sets up a sphere-kind shape; center and radius are references into it.
 */
#include "platform/physics/SphereCollider.h"

namespace eng {

SphereCollider::SphereCollider() : Collider(ColliderShape::Kind::Sphere) {}

SphereCollider::SphereCollider(const Vector3& c, float r) : SphereCollider() {
    center = c;
    radius = r;
}

}  // namespace eng
