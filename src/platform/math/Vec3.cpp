// Vector helpers.
#include "platform/math/Vec3.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// Limit for squared lengths: vectors shorter than about 3e-8 count as zero.
constexpr float kTinySquared = 1e-15f;

// Any unit vector at right angles to the unit vector dir.
Vector3 AnyPerpendicular(const Vector3& dir) {
    // The helper axis must not be nearly parallel to dir, or the cross product would be too short
    // to normalise; x is replaced by y once dir leans strongly along x.
    const Vector3 axis = std::abs(dir.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(glm::cross(dir, axis));
}

}  // namespace

Vector3 Vec3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, ScalarMath::Clamp01(t));
}

Vector3 Vec3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 Vec3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = ScalarMath::Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA * lengthA < kTinySquared || lengthB * lengthB < kTinySquared) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float cosAngle = ScalarMath::Clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    const float length = ScalarMath::LerpUnclamped(lengthA, lengthB, t);
    const Vector3 across = dirB - dirA * cosAngle;
    const float acrossLength = glm::length(across);
    if (acrossLength < 1e-6f && cosAngle > 0.0f) return glm::normalize(LerpUnclamped(dirA, dirB, t)) * length;
    // Opposite directions: every great circle is as short, so any side will do.
    const Vector3 side = acrossLength < 1e-6f ? AnyPerpendicular(dirA) : across / acrossLength;
    return (dirA * std::cos(angle * t) + side * std::sin(angle * t)) * length;
}

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float squared = glm::dot(toTarget, toTarget);
    // The zero test prevents 0 / 0 below. The sign is checked because squaring loses it: a
    // negative delta moves away from target instead of arriving.
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

float Vec3::Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float squared = glm::dot(v, v);
    // An infinite maxLength never passes this test, so SmoothDamp with its default maxSpeed keeps
    // the full change.
    if (squared > maxLength * maxLength) return v / std::sqrt(squared) * maxLength;
    return v;
}

float Vec3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kTinySquared) return 0.0f;
    const float cosAngle = ScalarMath::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosAngle) * ScalarMath::Rad2Deg;
}

float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * ScalarMath::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float squared = glm::dot(planeNormal, planeNormal);
    if (squared < kTinySquared) return v;
    // Dividing by the squared length means the normal need not be unit length: (3, 4, 0) with
    // normal (0, 2, 0) loses 8 / 4 times the normal and leaves (3, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / squared);
}

Vector3 Vec3::Project(const Vector3& v, const Vector3& onNormal) {
    const float squared = glm::dot(onNormal, onNormal);
    if (squared < kTinySquared) return zero;
    return onNormal * (glm::dot(v, onNormal) / squared);
}

Vector3 Vec3::Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}

Vector3 Vec3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                         float maxSpeed, float deltaTime) {
    return SmoothDamp(current, target, velocity, SmoothDampStep(smoothTime, maxSpeed, deltaTime));
}

Vec3::DampStep Vec3::SmoothDampStep(float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x), maxSpeed * smoothTime, deltaTime};
}

Vector3 Vec3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                         const DampStep& step) {
    const Vector3 change = ClampMagnitude(current - target, step.maxChange);
    const Vector3 limitedTarget = current - change;
    const Vector3 temp = (velocity + step.omega * change) * step.deltaTime;
    velocity = (velocity - step.omega * temp) * step.decay;
    Vector3 result = limitedTarget + (change + temp) * step.decay;
    // Never overshoot the real target: land on it and stop.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = zero;
    }
    return result;
}

}  // namespace pelmora
