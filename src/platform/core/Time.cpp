#include "platform/core/Time.h"

#include "platform/core/Engine.h"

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
void Time::SetFixedDeltaTime(float seconds) {
    Clock().fixedDeltaTime_ = seconds > 0.0001f ? seconds : 0.0001f;
}
int Time::frameCount() {
    return Clock().frameCount_;
}
int Time::targetFrameRate() {
    return Clock().targetFrameRate_;
}
void Time::SetTargetFrameRate(int fps) {
    Clock().targetFrameRate_ = fps;
}

}  // namespace pelmora
