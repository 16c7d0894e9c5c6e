#include "platform/math/Quat.h"

#include "platform/math/ScalarMath.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Maps an angle of either sign into [0, 360), so -90 becomes 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value a hair below 360 can round up to 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// b, or -b when that is the nearer of the two equal rotations to a.
Quaternion NearSide(const Quaternion& a, const Quaternion& b) {
    // A negative dot product means the blend would take the long way round; negating all four
    // components keeps the rotation and shortens the path.
    return glm::dot(a, b) < 0.0f ? -b : b;
}

Quaternion UnclampedSlerp(const Quaternion& a, const Quaternion& b, float t) {
    return Quat::SlerpAlong(a, Quat::ArcBetween(a, b), t);
}

}  // namespace

Quaternion Quat::Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * kDegToRad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * kDegToRad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * kDegToRad, Vector3(0, 0, 1));
    // The rightmost factor acts on a vector first, hence z, then x, then y. ToEuler relies on this
    // same order.
    return qy * qx * qz;
}

Vector3 Quat::ToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // With this order, row 1 of column 2 is -sin(x), which gives x directly; y and z come from
    // entries that share the factor cos(x).
    const float m12 = m[2][1];
    const float sinX = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Near x = 90 or -90 degrees cos(x) vanishes, and both atan2 calls would work on rounding
    // noise.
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

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return UnclampedSlerp(a, b, ScalarMath::Clamp01(t));
}

Quat::Arc Quat::ArcBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion target = NearSide(a, b);
    const float cosAngle = glm::clamp(glm::dot(a, target), -1.0f, 1.0f);
    // Nearly equal rotations: the sine would vanish; the linear blend is exact enough.
    if (cosAngle > 0.9995f) return {target, 0.0f, 1.0f, 0.0f, target == a};
    const float angle = std::acos(cosAngle);
    return {target, angle, cosAngle, 1.0f / std::sin(angle)};
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = ScalarMath::Clamp01(t);
    return Normalize(a * (1.0f - t) + NearSide(a, b) * t);
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-6f) return Identity();
    return glm::angleAxis(degrees * kDegToRad, axis / length);
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    const float cosHalf = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // acos is very steep near 1, so tiny rounding errors would show up as an angle. Rotations
    // closer than about 0.16 degrees count as equal.
    return cosHalf > 1.0f - 1e-6f ? 0.0f : std::acos(cosHalf) * 2.0f * kRadToDeg;
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength < 1e-6f) return Identity();
    const Vector3 f = forward / forwardLength;
    // The order of the cross products matters: +y cross +z gives +x, so the default up with a +z
    // forward yields the identity.
    Vector3 r = glm::cross(up, f);
    const float rightLength = glm::length(r);
    // Up along forward (or zero) leaves the roll open: take the shortest turn from +z instead.
    if (rightLength < 1e-6f) return FromToRotation(Vector3(0, 0, 1), f);
    r /= rightLength;
    const Vector3 u = glm::cross(f, r);
    // The columns are where the x, y and z axes end up, so +z lands on f.
    return Normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-6f || toLength < 1e-6f) return Identity();
    return Normalize(glm::rotation(from / fromLength, to / toLength));
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero, and also snaps to the target once Angle reports the two as equal.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30 the fraction is 1/3. A negative limit gives a
    // negative fraction and turns away from the target.
    return UnclampedSlerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quat::Inverse(const Quaternion& rotation) {
    return glm::inverse(rotation);
}

float Quat::Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

}  // namespace pelmora
