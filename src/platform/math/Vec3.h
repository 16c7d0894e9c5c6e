// Vector helpers with the usual game semantics on GLM vectors: smoothing, spherical blend, angles in degrees.
#pragma once

#include "platform/math/ScalarMath.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Time.h"

namespace pelmora {

class Vec3 {
  public:
    static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
    static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
    static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
    static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
    static constexpr Vector3 right{1.0f, 0.0f, 0.0f};
    static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 back{0.0f, 0.0f, -1.0f};

    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// Turns a's direction towards b's by the fraction t (clamped) of the angle between them, and blends
    /// the length linearly.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    /// current moved straight towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static float Distance(const Vector3& a, const Vector3& b);
    /// v shortened to maxLength when longer.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    /// Unsigned angle in degrees between two directions, in [0, 180]; 0 when either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle in degrees from `from` to `to`, negative when the turn is against axis (left-handed).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// v without its component along planeNormal.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// v's component along onNormal; zero when onNormal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    /// Component-wise product.
    static Vector3 Scale(const Vector3& a, const Vector3& b);

    /// Critically damped move of current towards target, per component, with the change limited to
    /// maxSpeed * smoothTime in length. velocity is the caller's state; times in seconds.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed = ScalarMath::Infinity,
                              float deltaTime = Time::deltaTime());

    /// What SmoothDamp derives from its times and speed cap alone, so that many vectors damped alike in
    /// one frame work it out once.
    struct DampStep {
        float omega;
        float decay;
        float maxChange;
        float deltaTime;
    };
    static DampStep SmoothDampStep(float smoothTime, float maxSpeed, float deltaTime);
    /// SmoothDamp with its step worked out beforehand; the very same numbers.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              const DampStep& step);
};

}  // namespace pelmora
