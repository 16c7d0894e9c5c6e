// The engine module that advances every running animator once per frame.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/model/AnimationClip.h"
#include "platform/render/Camera.h"

#include <span>
#include <vector>

namespace pelmora {

class Animator;
class ClipBinding;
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
    std::span<const Camera::View> CameraViews() {
        if (viewsRead_) return views_;
        return ReadCameraViews();
    }

    /// Poses sampled during this pass from a clip over its model's bind pose, so animators playing the
    /// same clip of the same model at the same time sample it once. Copies the kept pose into `pose` and
    /// returns true when there is one.
    bool TakeSharedPose(const ClipBinding& binding, const AnimationClip& clip, float time,
                        std::span<NodePose> pose) const;
    /// Keeps `pose`, the owner's own buffer, for the rest of the pass (outside a pass, nothing is kept). The
    /// owner must call Forget before it changes the buffer other than by posing.
    void SharePose(const Animator& owner, const ClipBinding& binding, const AnimationClip& clip, float time,
                   std::span<const NodePose> pose);
    /// Drops the poses the animator shared this pass.
    void Forget(const Animator& owner);

  private:
    std::span<const Camera::View> ReadCameraViews();

    struct SharedPose {
        const Animator* owner = nullptr;
        const ClipBinding* binding = nullptr;
        const AnimationClip* clip = nullptr;
        float time = 0.0f;
        std::span<const NodePose> pose;
    };

    Engine& engine_;
    std::vector<Camera::View> views_;
    bool inPass_ = false;
    bool viewsRead_ = false;            // in a pass, views_ holds its views
    std::vector<Animator*> animators_;  // enable order; removed entries are nulled, compacted after a pass
    std::vector<SharedPose> shared_;    // this pass's; cleared after it, capacity kept
};

}  // namespace pelmora
