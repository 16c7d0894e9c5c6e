// The ten clip events of the attack clips and the lists they call.
#include "powers/AnimationEventCaller.h"

#include "flow/SoundManager.h"

namespace pelmora {
namespace {

struct EventRow {
    const char* name;
    MulticastEvent<> AnimationEventCaller::*list;
    const char* cue = nullptr;  // the sound of the strike, on the clip's own moment
};

// Clip event name -> the list it calls, and the power family's hit cue.
constexpr EventRow kEvents[] = {
    {"WarriorAnimationFinishedEvent", &AnimationEventCaller::WarriorAnimationFinishEvent},
    {"WarriorAnimationProjectileFiredEvent", &AnimationEventCaller::WarriorAnimationProjectileFireEvent,
     "WarriorHit"},
    {"WitchAnimationFinishedEvent", &AnimationEventCaller::WitchAnimationFinishEvent},
    {"WitchAnimationProjectileFiredEvent", &AnimationEventCaller::WitchAnimationProjectileFireEvent,
     "WitchHit"},
    {"BrideAnimationFinishedEvent", &AnimationEventCaller::BrideAnimationFinishEvent},
    {"BrideAnimationProjectileFiredEvent", &AnimationEventCaller::BrideAnimationProjectileFireEvent,
     "BrideHit"},
    {"SingerAnimationProjectileFiredEvent", &AnimationEventCaller::SingerAnimationProjectileFireEvent,
     "SingerHit"},
    {"SingerAnimationFinishedEvent", &AnimationEventCaller::SingerAnimationFinishEvent},
    {"SuperHeroAnimationProjectileFiredEvent", &AnimationEventCaller::SuperHeroAnimationProjectileFireEvent,
     "SuperHeroHit"},
    {"SuperHeroAnimationFinishedEvent", &AnimationEventCaller::SuperHeroAnimationFinishEvent},
};

}  // namespace

AnimationEventCaller::AnimationEventCaller() {
    for (const EventRow& row : kEvents) {
        RegisterAnimationEvent(row.name, [this, list = row.list, cue = row.cue] {
            if (cue) SoundManager::TryPlay(cue);
            (this->*list).Raise();
        });
    }
}

// Moving this event to another list takes a change here and in its kEvents row, or direct callers
// and the clip reach different lists.
void AnimationEventCaller::WarriorAnimationFinishedEvent() {
    WarriorAnimationFinishEvent.Raise();
}
void AnimationEventCaller::WarriorAnimationProjectileFiredEvent() {
    WarriorAnimationProjectileFireEvent.Raise();
}
void AnimationEventCaller::WitchAnimationFinishedEvent() {
    WitchAnimationFinishEvent.Raise();
}
void AnimationEventCaller::WitchAnimationProjectileFiredEvent() {
    WitchAnimationProjectileFireEvent.Raise();
}
void AnimationEventCaller::BrideAnimationFinishedEvent() {
    BrideAnimationFinishEvent.Raise();
}
void AnimationEventCaller::BrideAnimationProjectileFiredEvent() {
    BrideAnimationProjectileFireEvent.Raise();
}
void AnimationEventCaller::SingerAnimationProjectileFiredEvent() {
    SingerAnimationProjectileFireEvent.Raise();
}
void AnimationEventCaller::SingerAnimationFinishedEvent() {
    SingerAnimationFinishEvent.Raise();
}
void AnimationEventCaller::SuperHeroAnimationProjectileFiredEvent() {
    SuperHeroAnimationProjectileFireEvent.Raise();
}
void AnimationEventCaller::SuperHeroAnimationFinishedEvent() {
    SuperHeroAnimationFinishEvent.Raise();
}

}  // namespace pelmora
