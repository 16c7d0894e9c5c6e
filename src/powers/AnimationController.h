// Sets the parameters of its object's animation state machine by their AnimationParameters names.
#pragma once

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "powers/AnimationParameters.h"

namespace pelmora {

class Animator;

/// On the object that carries the Animator. IncreaseWeight and DecreaseWeight are also clip events.
class AnimationController : public Component, public AnimationEventReceiver {
  public:
    /// The state machine of the same object, looked up when the component first becomes active.
    Ref<Animator> animator;

    AnimationController();

    void SetTrigger(AnimationParameters state);
    /// Looks the state machine up again first, so it works before the component's first activation.
    void SetBool(AnimationParameters state, bool value);
    void SetFloat(AnimationParameters state, float value);
    void SetInt(AnimationParameters state, int value);
    /// Blends layer 1 in over 0.3 seconds.
    void IncreaseWeight();
    /// Blends layer 1 out over 0.3 seconds.
    void DecreaseWeight();
    /// The routine that moves a layer's weight from its current value to `target` over `time` seconds of
    /// scaled frames, one step a frame; start it with StartCoroutine. Its last weight is exactly target.
    Coroutine SetLayerWeight(int layerIndex, float target, float time);

  protected:
    void Awake() override;

  private:
    /// The cached state machine, or null with a log line naming the object.
    Animator* Target(AnimationParameters state);
};

}  // namespace pelmora
