// A tween whose start capture and progress display are given as functions.
#include "platform/tween/FunctionTween.h"

namespace pelmora {

FunctionTween::FunctionTween(Object* target, StartFn start, ApplyFn apply, float duration, Ease ease)
    : Tween(target, duration, ease), start_(std::move(start)), apply_(std::move(apply)) {}

void FunctionTween::Startup() {
    const float distance = start_ ? start_(relative()) : 0.0f;
    if (speedBased() && !nested()) {
        const float speed = Duration();
        SetDuration(speed > 0.0f ? distance / speed : 0.0f);
    }
}

void FunctionTween::ApplyAt(float position, bool /*forward*/) {
    const float t = Duration() > 0.0f ? position / Duration() : 1.0f;
    if (apply_) apply_(EvaluateEase(GetEase(), t));
}

}  // namespace pelmora
