// A timeline of tweens, intervals and callbacks played as one tween.
#pragma once

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace pelmora {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

/// Items are laid out when added: Append puts an item at the current end of the timeline, AppendInterval
/// adds empty time, Join puts an item where the last appended item, interval or appended callback started,
/// Insert at a given time. An item's own delay shifts its start inside the timeline (and its end with it).
/// Callbacks run when the timeline reaches their position; OnComplete runs at the end. Nested tweens are
/// driven by the sequence alone: they capture their start values when the timeline reaches them, and their
/// own OnUpdate/OnComplete run as the timeline passes through them. A nested tween whose target is removed
/// is skipped; the rest of the timeline goes on. A sequence cannot change once it has started.
/// Sequences ease linearly unless given an ease.
class Sequence : public Tween {
  public:
    /// link: an object whose removal drops the whole timeline (callbacks included); may be null.
    explicit Sequence(Object* link);

    SequencePtr Append(const TweenPtr& tween);
    SequencePtr Join(const TweenPtr& tween);
    /// Places the tween at time seconds from the start of the timeline (plus its own delay).
    SequencePtr Insert(float time, const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback callback);
    SequencePtr InsertCallback(float time, TweenCallback callback);

  protected:
    void Startup() override;
    void ApplyAt(float position, bool forward) override;
    void Rearm() override;

  private:
    struct Item {
        float start = 0.0f;
        TweenPtr tween;          // either a nested tween...
        TweenCallback callback;  // ...or a callback
        bool fired = false;
    };

    bool CanAdd(const char* what) const;
    SequencePtr Place(float time, const TweenPtr& tween, bool appended);
    SequencePtr PlaceCallback(float time, TweenCallback callback, bool appended);
    void DriveForward(float position);
    void DriveBackward(float position);

    std::vector<Item> items_;
    float lastAppendStart_ = 0.0f;
    float position_ = 0.0f;
    int generation_ = 0;  // bumped on every rearm, so a callback that restarts the timeline ends the pass
};

}  // namespace pelmora
