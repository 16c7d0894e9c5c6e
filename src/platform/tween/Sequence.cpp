// Timeline layout (append, join, insert, intervals, callbacks) and driving nested tweens along it.
#include "platform/tween/Sequence.h"

#include "platform/core/Debug.h"

#include <algorithm>

namespace pelmora {

Sequence::Sequence(Object* link) : Tween(link, 0.0f, Ease::Linear) {
    // Room for a usual timeline (a few tweens), so building one does not grow the list item by item.
    items_.reserve(4);
}

bool Sequence::CanAdd(const char* what) const {
    if (!started_ && !killed_) return true;
    Debug::LogWarning(std::string("Sequence: ") + what +
                      " ignored, a sequence cannot change once it has started");
    return false;
}

SequencePtr Sequence::Place(float time, const TweenPtr& tween, bool appended) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!CanAdd("adding a tween")) return self;
    // Endless tweens are refused because their FullDuration is -1, which gives the timeline no end
    // to lay later items after.
    if (!tween || tween.get() == this || tween->nested_ || tween->killed_ || tween->loops_ < 0) {
        Debug::LogWarning("Sequence: only a live tween that is in no other sequence and ends can be added");
        return self;
    }
    if (tween->speedBased_) Debug::LogWarning("Sequence: speed-based timing is ignored inside a sequence");
    tween->nested_ = true;  // the manager lets go of it at its next step
    const float start = time + tween->delay_;
    if (appended) lastAppendStart_ = start;
    items_.push_back({start, tween, {}, false});
    // The length is read now, so set loops before adding. Appending at 2 s a tween with delay 0.5,
    // duration 1 and two loops gives start 2.5 and a timeline of 4.5 s.
    SetDuration(std::max(Duration(), start + tween->FullDuration()));
    return self;
}

SequencePtr Sequence::PlaceCallback(float time, TweenCallback callback, bool appended) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!CanAdd("adding a callback") || !callback) return self;
    if (appended) lastAppendStart_ = time;
    items_.push_back({time, nullptr, std::move(callback), false});
    SetDuration(std::max(Duration(), time));
    return self;
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    return Place(Duration(), tween, true);
}

// The stored start already includes the appended tween's delay, and the joined tween's own delay
// is added on top.
SequencePtr Sequence::Join(const TweenPtr& tween) {
    return Place(lastAppendStart_, tween, false);
}

SequencePtr Sequence::Insert(float time, const TweenPtr& tween) {
    return Place(std::max(0.0f, time), tween, false);
}

SequencePtr Sequence::AppendInterval(float seconds) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!CanAdd("an interval")) return self;
    lastAppendStart_ = Duration();
    SetDuration(Duration() + std::max(0.0f, seconds));
    return self;
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
    return PlaceCallback(Duration(), std::move(callback), true);
}

SequencePtr Sequence::InsertCallback(float time, TweenCallback callback) {
    return PlaceCallback(std::max(0.0f, time), std::move(callback), false);
}

void Sequence::Startup() {
    // Time order, keeping the order of addition among items that start together.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::ApplyAt(float position, bool /*forward*/) {
    const float duration = Duration();
    const float p = duration > 0.0f ? EvaluateEase(GetEase(), position / duration) * duration : 0.0f;
    // Direction is taken from the eased position, since an ease such as InBack can move backwards
    // while time runs forwards.
    const bool forward = p >= position_;
    // Stored before driving, so that a callback which rearms the timeline leaves position_ at 0.
    position_ = p;
    if (forward) {
        DriveForward(p);
    } else {
        DriveBackward(p);
    }
}

void Sequence::DriveForward(float p) {
    const int generation = generation_;
    for (size_t i = 0; i < items_.size() && items_[i].start <= p; ++i) {
        Item& item = items_[i];
        if (item.tween) {
            Tween& tween = *item.tween;
            // Skipping finished tweens keeps their OnUpdate from running again on every later
            // step.
            if (tween.killed_ || tween.complete_) continue;
            tween.GotoElapsed(p - item.start);
        } else if (!item.fired) {
            // Marked before the call: if the callback restarts the timeline, Rearm clears the flag
            // and it must stay cleared.
            item.fired = true;
            item.callback();
        }
        if (killed_ || generation != generation_) return;
    }
}

// Walks from last to first, so where several items move the same value the earliest one writes
// last. Callbacks are not run on the way back.
void Sequence::DriveBackward(float p) {
    const int generation = generation_;
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween) continue;
        Tween& tween = *item.tween;
        const float local = std::max(0.0f, p - item.start);
        // Only tweens now ahead of their new local time need moving. With start 2 and elapsed 1,
        // going back to p = 1 gives local 0, the tween's start.
        if (tween.killed_ || !tween.started_ || local >= tween.elapsed_) continue;
        tween.GotoElapsed(local);
        if (killed_ || generation != generation_) return;
    }
}

// Must follow the ApplyAt(0) that rewinds nested tweens: with position_ already 0, that call would
// count as forward and rewind nothing.
void Sequence::Rearm() {
    ++generation_;
    position_ = 0.0f;
    for (Item& item : items_) item.fired = false;
}

}  // namespace pelmora
