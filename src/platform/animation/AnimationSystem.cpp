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
}

void AnimationSystem::OnAnimate() {
    const float dt = engine_.time().deltaTime_;
    const size_t count = animators_.size();  // animators enabled during the pass start next frame
    inPass_ = true;
    viewsRead_ = false;
    for (size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) animator->Advance(dt);
    }
    inPass_ = false;
    std::erase(animators_, nullptr);
}

std::span<const Camera::View> AnimationSystem::CameraViews() {
    if (inPass_ && viewsRead_) return views_;
    views_.clear();
    for (const Camera* camera : engine_.GetModule<Renderer>().cameras())
        views_.push_back(camera->CurrentView());
    viewsRead_ = inPass_;
    return views_;
}

}  // namespace pelmora
