// How each tweenable value type blends, adds (relative tweens) and measures distance (speed-based tweens).
#pragma once

#include "platform/math/MathTypes.h"

#include <cmath>

namespace pelmora {

/// Specialise for a new value type to make it tweenable with Tweens::To.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};

/// Integers blend as reals and round to the nearest whole number.
template <>
struct TweenTraits<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static float Distance(int a, int b) { return std::fabs(static_cast<float>(b) - static_cast<float>(a)); }
};

/// Vector2, Vector3 and Vector4 blend per component; distance is the length of the difference.
template <glm::length_t N>
struct TweenTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static V Lerp(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static V Add(const V& a, const V& b) { return a + b; }
    static float Distance(const V& a, const V& b) { return glm::length(b - a); }
};

template <>
struct TweenTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static float Distance(const Color& a, const Color& b) {
        return glm::length(Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
    }
};

/// Rotations take the shorter arc; relative means "then rotate by"; distance is the angle in degrees.
template <>
struct TweenTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }
    static float Distance(const Quaternion& a, const Quaternion& b) {
        const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
        return glm::degrees(2.0f * std::acos(std::fmin(1.0f, d)));
    }
};

}  // namespace pelmora
