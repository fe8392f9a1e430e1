#pragma once
// Vector and rotation types of the engine layer.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// Rotation from Euler angles in degrees, applied z, then x, then y (as engines usually do).
Quaternion QuaternionEuler(const Vector3& degrees);
/// Euler angles in degrees (0..360) of a rotation.
Vector3 EulerAngles(const Quaternion& q);

}  // namespace eng
