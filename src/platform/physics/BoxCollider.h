#pragma once
// A box collider: centre and full size in the object's space.

#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENGINE_CLASS(BoxCollider)
public:
    Vector3& center = shape_.center;
    Vector3& size = shape_.size;

    BoxCollider();
    BoxCollider(const Vector3& c, const Vector3& s);
};

}  // namespace eng
