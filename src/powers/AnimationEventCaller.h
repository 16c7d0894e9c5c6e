// Turns the attack clips' events into calls on the girl-type powers, through lists wired in scene data.
#pragma once

#include "flow/MulticastEvent.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Component.h"

namespace pelmora {

/// On the girl's animated object. Each operation, also raised by the clip event of its own name, calls
/// its list; an empty list does nothing.
class AnimationEventCaller : public Component, public AnimationEventReceiver {
  public:
    MulticastEvent<> WarriorAnimationFinishEvent;
    MulticastEvent<> WarriorAnimationProjectileFireEvent;
    MulticastEvent<> WitchAnimationFinishEvent;
    MulticastEvent<> WitchAnimationProjectileFireEvent;
    MulticastEvent<> BrideAnimationFinishEvent;
    MulticastEvent<> BrideAnimationProjectileFireEvent;
    MulticastEvent<> SingerAnimationProjectileFireEvent;
    MulticastEvent<> SingerAnimationFinishEvent;
    MulticastEvent<> SuperHeroAnimationProjectileFireEvent;
    MulticastEvent<> SuperHeroAnimationFinishEvent;

    AnimationEventCaller();

    void WarriorAnimationFinishedEvent();
    void WarriorAnimationProjectileFiredEvent();
    void WitchAnimationFinishedEvent();
    void WitchAnimationProjectileFiredEvent();
    void BrideAnimationFinishedEvent();
    void BrideAnimationProjectileFiredEvent();
    void SingerAnimationProjectileFiredEvent();
    void SingerAnimationFinishedEvent();
    void SuperHeroAnimationProjectileFiredEvent();
    void SuperHeroAnimationFinishedEvent();
};

}  // namespace pelmora
