// Quaternion helpers with game conventions: Euler angles in degrees, applied about z, then x, then y.
#pragma once

#include "platform/math/MathTypes.h"

#include <cmath>

namespace pelmora {

class Quat {
  public:
    static Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
    /// Rotation from Euler angles in degrees: about z first, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Euler angles in degrees of a rotation, each in [0, 360).
    static Vector3 ToEuler(const Quaternion& rotation);

    /// Spherical blend along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// What a spherical blend from a fixed start works out from its two ends alone: the end on the near
    /// side, the angle between them, its cosine and the inverse of its sine (angle and inverse 0 where
    /// the ends are so close that the blend is linear), and whether the ends are equal.
    struct Arc {
        Quaternion to{1, 0, 0, 0};
        float angle = 0.0f;
        float cosAngle = 1.0f;
        float inverseSin = 0.0f;
        bool still = false;
    };
    static Arc ArcBetween(const Quaternion& a, const Quaternion& b);
    /// Slerp(a, b, t) for arc = ArcBetween(a, b) and t in [0, 1], with no inverse cosine and one sine
    /// and cosine of the same angle: blends between keys that never change reuse their arcs. Along a
    /// still arc every blend is a, normalised.
    static Quaternion SlerpAlong(const Quaternion& a, const Arc& arc, float t) {
        if (arc.still) return Normalize(a);
        if (arc.angle == 0.0f) return Normalize(a * (1.0f - t) + arc.to * t);
        // sin((1 - t)a) = sin(a)cos(ta) - cos(a)sin(ta), so both weights come from one angle.
        float sine;
        float cosine;
        SinCos(t * arc.angle, sine, cosine);
        const float toward = sine * arc.inverseSin;
        const float from = cosine - arc.cosAngle * toward;
        return Normalize(a * from + arc.to * toward);
    }
    /// Normalised linear blend along the shorter arc, t clamped to [0, 1]; cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Rotation of angle degrees about axis (need not be unit length; identity for a zero axis).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Angle in degrees, in [0, 180], of the rotation that takes a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Rotation whose forward (+z) points along forward and whose up (+y) is as close to up as possible.
    /// Identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
    /// Shortest rotation that turns direction from into direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// from turned towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static Quaternion Inverse(const Quaternion& rotation);
    static float Dot(const Quaternion& a, const Quaternion& b);
    /// Unit-length copy; identity for a (near) zero quaternion. Here, so sampling loops inline it.
    static Quaternion Normalize(const Quaternion& rotation) {
        const float length = glm::length(rotation);
        if (length < 1e-6f) return Identity();
        return rotation / length;
    }

  private:
    // Sine and cosine of x by short series, within 2e-7 of the true values, for x in [-pi/2, pi/2]:
    // every blend between keys, whose arcs are at most a quarter turn. Beyond that, the library's.
    static void SinCos(float x, float& sine, float& cosine) {
        if (!(std::abs(x) <= 1.57079637f)) {
            sine = std::sin(x);
            cosine = std::cos(x);
            return;
        }
        // Least-squares fits over the quarter turn rather than Taylor's terms: float precision in a few.
        const float x2 = x * x;
        const float sineHigh = 0.0083330106f + x2 * (-0.000198062029f + x2 * 2.59927879e-06f);
        sine = x + x * x2 * (-0.166666567f + x2 * sineHigh);
        const float cosineHigh = -0.00138883968f + x2 * (2.47615935e-05f - x2 * 2.60724818e-07f);
        cosine = 1.0f + x2 * (-0.5f + x2 * (0.0416666418f + x2 * cosineHigh));
    }
};

}  // namespace pelmora
