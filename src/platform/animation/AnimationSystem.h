// The engine module that advances every running animator once per frame.
#pragma once

#include "platform/core/EngineModule.h"

#include <vector>

namespace pelmora {

class Animator;
class Engine;

/// Animators register while enabled. Runs in OnAnimate: after Update, coroutines and tweens, before
/// LateUpdate, so LateUpdate code sees this frame's states and clip events have already been raised.
class AnimationSystem : public EngineModule {
  public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void OnAnimate() override;

  private:
    Engine& engine_;
    std::vector<Animator*> animators_;  // enable order; removed entries are nulled, compacted after a pass
};

}  // namespace pelmora
