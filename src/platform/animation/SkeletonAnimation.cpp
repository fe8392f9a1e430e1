/*
 * Works out the flat world box of a skeleton from its size and its object's scale.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <glm/common.hpp>

#include "platform/core/GameObject.h"

namespace eng {

Bounds SkeletonAnimation::bounds() const {
    // A mirrored object has a negative scale; abs keeps the box's size positive.
    const Vector3 scale = glm::abs(transform().lossyScale());
    return Bounds(transform().position(), Vector3(size.x * scale.x, size.y * scale.y, 0));
}

}  // namespace eng
