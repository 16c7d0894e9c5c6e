#include "platform/core/Time.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace pelmora {
namespace {
Time& Clock() {
    return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
    const Time& t = Clock();
    return t.inFixedStep_ ? t.fixedDeltaTime_ : t.deltaTime_;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime_;
}
float Time::smoothDeltaTime() {
    // Scaled on read, so what steps by it stops at once at time scale 0 and resumes at once after.
    const Time& t = Clock();
    return t.smoothFrameTime_ * t.timeScale_;
}
float Time::timeScale() {
    return Clock().timeScale_;
}
void Time::SetTimeScale(float scale) {
    Clock().timeScale_ = scale < 0.0f ? 0.0f : scale;
}
float Time::time() {
    return static_cast<float>(Clock().time_);
}
float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime_);
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime_;
}
int Time::frameCount() {
    return Clock().frameCount_;
}
int Time::targetFrameRate() {
    return Clock().targetFrameRate_;
}
void Time::SetTargetFrameRate(int fps) {
    Clock().SetFrameRateCap(fps);
}

float Time::fixedStepFraction() const {
    return std::clamp(static_cast<float>(fixedAccumulator_ / fixedDeltaTime_), 0.0f, 1.0f);
}

void Time::Advance(double unscaledDelta) {
    // The clocks add up in double so that long runs stay exact to the frame.
    const double clamped = std::min(unscaledDelta, static_cast<double>(maximumDeltaTime_));
    const double scaled = clamped * timeScale_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    unscaledTime_ += unscaledDelta;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    fixedAccumulator_ += scaled;
    // Running average over roughly the last ten frames.
    smoothFrameTime_ += (static_cast<float>(clamped) - smoothFrameTime_) * 0.1f;
    ++frameCount_;
}

bool Time::BeginFixedStep() {
    // A tiny tolerance keeps 0.02 s steps from slipping a frame to rounding.
    if (fixedAccumulator_ + 1e-9 < fixedDeltaTime_) return false;
    fixedAccumulator_ -= fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

}  // namespace pelmora
