// The engine module that advances every running animator once per frame.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/render/Camera.h"

#include <span>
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
    /// The enabled cameras' views for culling. During a pass they are read once, at its first use: every
    /// culled animator is judged against the same views. Outside a pass they are read on every call.
    std::span<const Camera::View> CameraViews();

  private:
    Engine& engine_;
    std::vector<Camera::View> views_;
    bool inPass_ = false;
    bool viewsRead_ = false;            // views_ holds this pass's views
    std::vector<Animator*> animators_;  // enable order; removed entries are nulled, compacted after a pass
};

}  // namespace pelmora
