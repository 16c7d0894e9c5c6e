// Tween timing: delay, loops, completion and the play state shared by every kind of tween.
#include "platform/tween/Tween.h"

#include "platform/core/Object.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

// Turns elapsed time into positions within a loop and keeps the play state around that. A
// top-level tween enters through Advance, which uses up the delay, while a sequence calls
// GotoElapsed directly on its nested tweens. GotoElapsed starts the tween on first use, clamps the
// time, lets ApplyLoopPosition call the derived class's ApplyAt, then runs OnUpdate and, at the
// end, FinishRun. Callbacks can kill or restart the tween from inside these calls, so killed_,
// elapsed_ and complete_ are read again after them.
Tween::Tween(Object* target, float duration, Ease ease)
    : targetCell_(target ? target->LifeCell() : nullptr), duration_(std::max(0.0f, duration)), ease_(ease) {}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetSpeedBased(bool speedBased) {
    // Ignored after the start, because Startup is where the speed is turned into a duration.
    if (!started_) speedBased_ = speedBased;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1 for endless, and 0 becomes one run.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetLink(Object& object) {
    linkCell_ = object.LifeCell();
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback callback) {
    onStart_ = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}

float Tween::FullDuration() const {
    return loops_ < 0 ? -1.0f : duration_ * static_cast<float>(loops_);
}

// A missing cell means there is no object to watch and counts as alive; a cell holding null means
// its object is gone.
bool Tween::TargetsAlive() const {
    return (!targetCell_ || *targetCell_) && (!linkCell_ || *linkCell_);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Has to come before killed_ is set, since Complete does nothing on a killed tween. It also
    // does nothing on nested or endless ones, which are then just stopped.
    if (complete) Complete();
    killed_ = true;
    playing_ = false;
}

void Tween::Play() {
    if (!killed_) playing_ = true;
}

void Tween::Pause() {
    playing_ = false;
}

void Tween::Restart(bool includeDelay) {
    if (killed_ || nested_) return;
    ResetToStart(includeDelay);
    // ResetToStart kills the tween when its target or linked object is gone.
    if (!killed_) playing_ = true;
}

void Tween::Complete() {
    if (killed_ || nested_ || loops_ < 0 || complete_) return;
    GotoElapsed(FullDuration());
}

void Tween::ResetToStart(bool includeDelay) {
    if (!TargetsAlive()) {
        killed_ = true;
        return;
    }
    // Only a started tween has start values to go back to.
    if (started_) ApplyAt(0.0f, false);
    elapsed_ = 0.0f;
    complete_ = false;
    // A delay marked as fully waited makes Advance go straight to the run.
    delayElapsed_ = includeDelay ? 0.0f : delay_;
    Rearm();
}

void Tween::Advance(float dt) {
    if (killed_ || !playing_ || complete_) return;
    if (!TargetsAlive()) {
        killed_ = true;  // the target was removed: drop quietly, touching nothing
        return;
    }
    if (dt <= 0.0f) return;  // time scale 0 freezes every tween
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay goes into the run: delay 0.5, waited 0.48 and dt 0.1 leave 0.08.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    GotoElapsed(elapsed_ + dt);
}

void Tween::GotoElapsed(float target) {
    if (!TargetsAlive()) {
        killed_ = true;
        return;
    }
    if (!started_) {
        // Set before the calls below, so an OnStart callback that moves the tween cannot start it
        // a second time.
        started_ = true;
        Startup();
        if (onStart_) onStart_();
        if (killed_) return;
    }
    // Read after Startup, which may have set the duration: speed 5 over distance 20 gives 4 s.
    const float full = FullDuration();
    const float now = full < 0.0f ? std::max(0.0f, target) : std::clamp(target, 0.0f, full);
    const float previous = elapsed_;
    elapsed_ = now;
    ApplyLoopPosition(previous, now, now >= previous);
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (killed_) return;
    // Tests elapsed_ rather than now, because a callback that restarted the tween has set it back
    // to 0. A zero-length tween is at its end on its first step.
    const bool atEnd = full >= 0.0f && elapsed_ >= full;
    if (atEnd && !complete_) {
        FinishRun();
    } else if (!atEnd) {
        // Moving back from the end reopens the tween, so a sequence will drive it forward again.
        complete_ = false;
    }
}

// With duration 2 and three loops, elapsed 6 gives index 3, which is held at 2. Zero duration
// returns early to avoid the division.
int Tween::LoopIndex(float elapsed) const {
    if (duration_ <= 0.0f) return 0;
    const int index = static_cast<int>(std::floor(elapsed / duration_));
    // The very end of the run belongs to the last loop, not to one past it.
    return loops_ > 0 ? std::min(index, loops_ - 1) : index;
}

void Tween::ApplyLoopPosition(float previous, float now, bool forward) {
    const int loop = LoopIndex(now);
    const int previousLoop = LoopIndex(previous);
    const bool yoyo = loopType_ == LoopType::Yoyo;
    if (forward && loop > previousLoop) {
        // Close the loop we left at its far end, so sequences finish their items and run their callbacks.
        const bool previousMirrored = yoyo && previousLoop % 2 == 1;
        ApplyAt(previousMirrored ? 0.0f : duration_, !previousMirrored);
        if (killed_) return;
        // Goes back to the start before Rearm, so a sequence rewinds its nested tweens while it
        // still knows its old position.
        if (!yoyo) ApplyAt(0.0f, false);
        Rearm();
    }
    const float local = std::min(duration_, now - static_cast<float>(loop) * duration_);
    const bool mirrored = yoyo && loop % 2 == 1;
    ApplyAt(mirrored ? duration_ - local : local, forward != mirrored);
}

void Tween::FinishRun() {
    // Set before OnComplete, so that a Restart inside the callback can clear it and escape the
    // kill below. Nested tweens are not killed, as their sequence may play them again.
    complete_ = true;
    playing_ = false;
    if (onComplete_) onComplete_();
    // A tween restarted from its own completion callback lives on.
    if (autoKill_ && complete_ && !nested_) killed_ = true;
}

}  // namespace pelmora
