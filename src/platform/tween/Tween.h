// Base of every tween: timing (delay, duration, loops), play state, ease, id, callbacks and target lifetime.
#pragma once

#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace pelmora {

class Object;
class Sequence;
class Tween;
class TweenManager;

using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

/// How a tween with several loops runs each one: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

/// A tween runs on scaled time once created: it waits its delay, captures its start value, then moves its
/// value to the end over its duration. Handles are shared pointers; the manager (or the owning sequence)
/// keeps the tween alive while it runs, so dropping the handle does not stop it. A tween whose target or
/// linked object is removed is dropped quietly at its next step, without running any callback.
/// Setters return the tween itself so calls chain.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Ease of the progress; tweens made without one use TweenManager::defaultEase (sequences: Linear).
    TweenPtr SetEase(Ease ease);
    /// Wait in scaled seconds before the start; inside a sequence it shifts the item's start instead (so set
    /// it before adding the tween to the sequence).
    TweenPtr SetDelay(float seconds);
    /// When on, the duration given at creation is a speed in units per second (degrees for rotations);
    /// the real duration is distance / speed, measured when the tween starts. Ignored inside sequences.
    TweenPtr SetSpeedBased(bool speedBased = true);
    /// Number of runs (-1: forever) and how they repeat. One run by default.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    /// When on, the end value is an offset added to the start value captured when the tween starts.
    TweenPtr SetRelative(bool relative = true);
    /// When off, a finished tween stays registered (paused at its end) so it can be restarted.
    TweenPtr SetAutoKill(bool autoKill);
    /// Name under which TweenManager's Restart/Play/Pause/Kill/Complete find this tween.
    TweenPtr SetId(std::string id);
    /// Ties the tween to an object besides its target: the tween is dropped when that object is removed.
    TweenPtr SetLink(Object& object);
    /// Called when the tween first starts, after its delay.
    TweenPtr OnStart(TweenCallback callback);
    /// Called after every step that changed the value.
    TweenPtr OnUpdate(TweenCallback callback);
    /// Called once when the last loop ends (not when killed, unless Kill(true)).
    TweenPtr OnComplete(TweenCallback callback);

    /// Stops the tween for good; with complete = true it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Play();
    void Pause();
    /// Back to the start values, the delay waited again when includeDelay, and playing.
    void Restart(bool includeDelay = true);
    /// Jumps to the end (running OnUpdate and OnComplete); does nothing for endless loops.
    void Complete();

    /// False once killed (or dropped with its target).
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    /// Seconds of one loop (for speed-based tweens known once started).
    float Duration() const { return duration_; }
    /// Seconds of all loops, or -1 for endless loops.
    float FullDuration() const;
    float Delay() const { return delay_; }
    Ease GetEase() const { return ease_; }

  protected:
    /// target: the object whose removal drops the tween (may be null when the callbacks guard themselves).
    Tween(Object* target, float duration, Ease ease);
    /// Captures the start state when the tween first starts (after its delay).
    virtual void Startup() = 0;
    /// Shows the state at position seconds into one loop, 0..Duration(); forward tells the direction moved.
    virtual void ApplyAt(float position, bool forward) = 0;
    /// A run begins again from its start (a new loop, a restart): sequences rearm their callbacks here.
    virtual void Rearm() {}
    /// Sets the loop length once known (speed-based start, sequences being built).
    void SetDuration(float seconds) { duration_ = seconds; }
    bool speedBased() const { return speedBased_; }
    bool relative() const { return relative_; }
    bool nested() const { return nested_; }

  private:
    friend class TweenManager;
    friend class Sequence;

    /// One frame of a top-level tween: the delay first, then the run.
    void Advance(float dt);
    /// Moves to elapsed seconds of the whole run (clamped); starts, completes and calls back as needed.
    void GotoElapsed(float elapsed);
    void ApplyLoopPosition(float previous, float now, bool forward);
    int LoopIndex(float elapsed) const;
    void FinishRun();
    void ResetToStart(bool includeDelay);
    bool TargetsAlive() const;

    std::shared_ptr<Object*> targetCell_;
    std::shared_ptr<Object*> linkCell_;
    std::string id_;
    TweenCallback onStart_;
    TweenCallback onUpdate_;
    TweenCallback onComplete_;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    float elapsed_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool speedBased_ = false;
    bool relative_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;  // driven by a sequence, not by the manager
};

}  // namespace pelmora
