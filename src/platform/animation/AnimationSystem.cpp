// Per-frame advance of the registered animators.
#include "platform/animation/AnimationSystem.h"

#include "platform/core/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace pelmora {

void AnimationSystem::Register(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    // Nulled rather than erased: a clip event may disable an animator while the pass below runs.
    std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
    Forget(animator);
}

void AnimationSystem::OnAnimate() {
    const float dt = engine_.time().scaledFrameTime();
    const size_t count = animators_.size();  // animators enabled during the pass start next frame
    inPass_ = true;
    viewsRead_ = false;
    // At most one shared pose per animator: room made now, so sharing never allocates mid-pass.
    shared_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) animator->Advance(dt);
    }
    inPass_ = false;
    viewsRead_ = false;
    shared_.clear();
    std::erase(animators_, nullptr);
}

bool AnimationSystem::TakeSharedPose(const ClipBinding& binding, const AnimationClip& clip, float time,
                                     std::span<NodePose> pose) const {
    for (const SharedPose& kept : shared_) {
        // The time first: animators of one model and clip are common, ones in step rarer.
        if (kept.time != time || kept.clip != &clip || kept.binding != &binding) continue;
        if (kept.pose.size() != pose.size()) continue;
        std::copy(kept.pose.begin(), kept.pose.end(), pose.begin());
        return true;
    }
    return false;
}

void AnimationSystem::SharePose(const Animator& owner, const ClipBinding& binding, const AnimationClip& clip,
                                float time, std::span<const NodePose> pose) {
    if (inPass_) shared_.push_back({&owner, &binding, &clip, time, pose});
}

void AnimationSystem::Forget(const Animator& owner) {
    std::erase_if(shared_, [&](const SharedPose& kept) { return kept.owner == &owner; });
}

std::span<const Camera::View> AnimationSystem::ReadCameraViews() {
    views_.clear();
    for (const Camera* camera : engine_.GetModule<Renderer>().cameras())
        views_.push_back(camera->CurrentView());
    viewsRead_ = inPass_;
    return views_;
}

}  // namespace pelmora
