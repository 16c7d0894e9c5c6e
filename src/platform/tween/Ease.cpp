// Easing formulas; written per family so each curve reads like its textbook definition.
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

enum class Mode { In, Out, InOut };

// Every In/Out/InOut family is one "in" curve mirrored: out(t) = 1 - in(1 - t), in-out joins both halves.
template <class In>
float Shape(Mode mode, float t, In in) {
    switch (mode) {
        case Mode::In:
            return in(t);
        case Mode::Out:
            return 1.0f - in(1.0f - t);
        case Mode::InOut:
            return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
    }
    return t;
}

float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = period / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * 2.0f * kPi / period);
}

float Power(Mode mode, float t, int exponent) {
    return Shape(mode, t, [exponent](float x) { return std::pow(x, static_cast<float>(exponent)); });
}

float Back(Mode mode, float t) {
    // The in-out form uses the wider overshoot that the classic formulas give it.
    const float s = mode == Mode::InOut ? kBackOvershoot * 1.525f : kBackOvershoot;
    return Shape(mode, t, [s](float x) { return x * x * ((s + 1.0f) * x - s); });
}

float Elastic(Mode mode, float t) {
    // In-out stretches the period by 1.5 over the whole curve, as the classic formula does.
    const float period = mode == Mode::InOut ? kElasticPeriod * 1.5f : kElasticPeriod;
    return Shape(mode, t, [period](float x) { return InElastic(x, period); });
}

float Expo(Mode mode, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Shape(mode, t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); });
}

float Family(int family, Mode mode, float t) {
    switch (family) {
        case 0:
            return Shape(mode, t, [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); });
        case 1:
            return Power(mode, t, 2);
        case 2:
            return Power(mode, t, 3);
        case 3:
            return Power(mode, t, 4);
        case 4:
            return Power(mode, t, 5);
        case 5:
            return Expo(mode, t);
        case 6:
            return Shape(mode, t, [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); });
        case 7:
            return Back(mode, t);
        case 8:
            return Elastic(mode, t);
        default:
            return Shape(mode, t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (ease == Ease::Linear) return t;
    // The enum lists the families in groups of three (In, Out, InOut) after Linear.
    const int index = static_cast<int>(ease) - 1;
    return Family(index / 3, static_cast<Mode>(index % 3), t);
}

}  // namespace pelmora
