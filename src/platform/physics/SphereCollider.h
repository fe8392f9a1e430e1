#pragma once
// A sphere collider: centre and radius in the object's space (scaled by the largest axis).

#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENGINE_CLASS(SphereCollider)
public:
    Vector3& center = shape_.center;
    float& radius = shape_.radius;

    SphereCollider();
    SphereCollider(const Vector3& c, float r);
};

}  // namespace eng
