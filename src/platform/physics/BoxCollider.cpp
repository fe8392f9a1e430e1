/*
 * Sets up a box shape and turns it, with the object's current Transform, into an oriented
 * world-space box.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"

namespace eng {

BoxCollider::BoxCollider() : Collider(ColliderShape::Kind::Box) {}

BoxCollider::BoxCollider(const Vector3& c, const Vector3& s) : BoxCollider() {
    center = c;
    size = s;
}

OrientedBox BoxCollider::worldBox() const {
    const Transform& t = transform();
    OrientedBox b;
    b.center = t.TransformPoint(center);
    // The abs keeps half-extents positive under a mirrored scale: size 2 at scale -3 gives 3.
    b.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    b.orientation = t.rotation();
    return b;
}

}  // namespace eng
