/*
 * Converts between Euler angles in degrees and quaternions. EulerAngles undoes the y * x * z
 * product of QuaternionEuler, so changing the order in one means deriving the other again.
 */
#include "platform/core/MathTypes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {

Quaternion QuaternionEuler(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of y * x * z order.
    const float sinX = std::clamp(2.f * (q.w * q.x - q.y * q.z), -1.f, 1.f);
    float x, y, z;
    // Within about a quarter degree of x = ±90, y and z turn about the same axis and only their
    // combination is known. So z is set to 0 and y takes it all: (90, 50, 20) reads back as (90,
    // 30, 0).
    if (std::fabs(sinX) > 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
        z = 0;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 stays -90 and then becomes 270.
        deg = std::fmod(deg, 360.f);
        if (deg < 0) deg += 360.f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace eng
