// Quaternion helpers with game conventions: Euler angles in degrees, applied about z, then x, then y.
#pragma once

#include "platform/MathTypes.h"

namespace pelmora {

class Quat {
public:
    static Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
    /// Rotation from Euler angles in degrees: about z first, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Euler angles in degrees of a rotation, each in [0, 360).
    static Vector3 ToEuler(const Quaternion& rotation);
};

}  // namespace pelmora
