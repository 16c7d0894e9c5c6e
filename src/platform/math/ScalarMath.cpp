// Scalar maths helpers.
#include "platform/math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmora {

float ScalarMath::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int ScalarMath::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int ScalarMath::SaturatedInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float ScalarMath::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float ScalarMath::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float ScalarMath::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float ScalarMath::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float ScalarMath::MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float ScalarMath::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float ScalarMath::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float ScalarMath::PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::abs(wrapped - length);
}

bool ScalarMath::Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(0.000001f * scale, Epsilon * 8.0f);
}

float ScalarMath::Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

int ScalarMath::RoundToInt(float f) {
    // Ties to even, whatever the floating-point environment says.
    const float lower = std::floor(f);
    const float fraction = f - lower;
    const int base = static_cast<int>(lower);
    if (fraction > 0.5f) return base + 1;
    if (fraction < 0.5f) return base;
    return (base % 2 == 0) ? base : base + 1;
}

int ScalarMath::FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}

int ScalarMath::CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}

float ScalarMath::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = limitedTarget + (change + temp) * k;
    // Never overshoot the real target: land on it and stop.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float ScalarMath::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                  float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace pelmora
