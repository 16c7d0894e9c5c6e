#include "platform/Quat.h"

#include <glm/gtc/matrix_access.hpp>

#include <cmath>

namespace pelmora {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value a hair below 360 can round up to 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quat::Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * kDegToRad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * kDegToRad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * kDegToRad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 Quat::ToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    const float sinX = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: z folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

}  // namespace pelmora
