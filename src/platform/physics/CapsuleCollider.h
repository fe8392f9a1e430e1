#pragma once
// A capsule collider: centre, radius, end-to-end height and axis (0 x, 1 y, 2 z). A capsule
// shorter than its width is a sphere.

#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
    ENGINE_CLASS(CapsuleCollider)
public:
    Vector3& center = shape_.center;
    float& radius = shape_.radius;
    float& height = shape_.height;
    int& direction = shape_.direction;

    CapsuleCollider();
    CapsuleCollider(const Vector3& c, float r, float h);
};

}  // namespace eng
