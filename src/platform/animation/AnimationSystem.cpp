// Per-frame advance of the registered animators.
#include "platform/animation/AnimationSystem.h"

#include "platform/core/Engine.h"
#include "platform/animation/Animator.h"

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
    for (size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) animator->Advance(dt);
    }
    std::erase(animators_, nullptr);
}

}  // namespace pelmora
