#include "platform/physics/BoxCollider.h"

namespace eng {

BoxCollider::BoxCollider() : Collider(ColliderShape::Kind::Box) {}

BoxCollider::BoxCollider(const Vector3& c, const Vector3& s) : BoxCollider() {
    center = c;
    size = s;
}

}  // namespace eng
