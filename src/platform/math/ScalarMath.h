// Scalar maths helpers with the usual game semantics: clamping, blending, angles in degrees, smoothing.
#pragma once

#include "platform/core/Time.h"

#include <cstdint>
#include <limits>

namespace pelmora {

class ScalarMath {
  public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal), as the common engines define it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    /// The value clamped to the int range: counts added or multiplied in 64 bits stop at the limit
    /// instead of wrapping round (coins, levels, upgrade levels).
    static int SaturatedInt(std::int64_t value);
    static float Clamp01(float value);
    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// current moved towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// t wrapped into [0, length).
    static float Repeat(float t, float length);
    /// t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    /// True when a and b differ by less than a relative millionth (or a few smallest floats).
    static bool Approximately(float a, float b);
    /// 1 for values >= 0 (zero included), else -1.
    static float Sign(float f);
    /// Nearest integer; halves go to the even neighbour.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    /// Critically damped move of current towards target. velocity is the caller's state, carried between
    /// calls; smoothTime in seconds (at least 0.0001), maxSpeed in units per second, deltaTime in seconds.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::deltaTime());
    /// SmoothDamp for angles in degrees: the target is first brought within 180 degrees of current.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = Time::deltaTime());
};

}  // namespace pelmora
