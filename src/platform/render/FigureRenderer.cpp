/*
 * Works out, in the object's own space, where the right shoulder is and where the hand ends up
 * when held out.
 */
#include "platform/render/FigureRenderer.h"

#include <cmath>

#include <glm/glm.hpp>

namespace eng {

Vector3 FigureRenderer::RightShoulder() const { return {0.2f * build + 0.06f, 1.44f * height, 0}; }

Vector3 FigureRenderer::HandOut() const {
    // At height 1 the hand is about 0.19 below the shoulder and 0.6 forward.
    const float a = glm::radians(kHoldPitch), l = kArmLength * height;
    return RightShoulder() + Vector3(0, -l * std::cos(a), l * std::sin(a));
}

}  // namespace eng
