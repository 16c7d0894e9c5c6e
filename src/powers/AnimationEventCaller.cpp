// The ten clip events of the attack clips and the lists they call.
#include "powers/AnimationEventCaller.h"

namespace pelmora {
namespace {

// Connects clip events, which arrive as text names, to subscriber lists held as fields of the
// component. The constructor walks a constant table and registers one closure per row, so an event
// goes from its name through a member pointer to Raise on this object's list. The public methods
// raise the same lists by direct call without using the table, so the two routes share the lists
// but not the code that picks one.
struct EventRow {
    const char* name;
    MulticastEvent<> AnimationEventCaller::*list;
};

// Clip event name -> the list it calls.
constexpr EventRow kEvents[] = {
    {"WarriorAnimationFinishedEvent", &AnimationEventCaller::WarriorAnimationFinishEvent},
    {"WarriorAnimationProjectileFiredEvent", &AnimationEventCaller::WarriorAnimationProjectileFireEvent},
    {"WitchAnimationFinishedEvent", &AnimationEventCaller::WitchAnimationFinishEvent},
    {"WitchAnimationProjectileFiredEvent", &AnimationEventCaller::WitchAnimationProjectileFireEvent},
    {"BrideAnimationFinishedEvent", &AnimationEventCaller::BrideAnimationFinishEvent},
    {"BrideAnimationProjectileFiredEvent", &AnimationEventCaller::BrideAnimationProjectileFireEvent},
    {"SingerAnimationProjectileFiredEvent", &AnimationEventCaller::SingerAnimationProjectileFireEvent},
    {"SingerAnimationFinishedEvent", &AnimationEventCaller::SingerAnimationFinishEvent},
    {"SuperHeroAnimationProjectileFiredEvent", &AnimationEventCaller::SuperHeroAnimationProjectileFireEvent},
    {"SuperHeroAnimationFinishedEvent", &AnimationEventCaller::SuperHeroAnimationFinishEvent},
};

}  // namespace

AnimationEventCaller::AnimationEventCaller() {
    for (const EventRow& row : kEvents) {
        // The list is looked up when the event arrives, so handlers added after construction are
        // called too. The closure holds `this` raw, which ties the registration to this object's
        // address.
        RegisterAnimationEvent(row.name, [this, list = row.list] { (this->*list).Raise(); });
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
