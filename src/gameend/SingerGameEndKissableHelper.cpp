/*
 * Gives a man's animator a random cycle offset and motion 0 or 1 at start.
 */
#include "gameend/SingerGameEndKissableHelper.h"

#include "platform/animation/Animator.h"
#include "platform/math/Random.h"

namespace pelmora {

void SingerGameEndKissableHelper::Start() {
    Animator* found = GetComponentInChildren<Animator>(true);
    animator = found ? Ref<Animator>(*found) : Ref<Animator>();
    // Without an animator the shared random generator is not reseeded.
    if (!found) return;
    Random::InitState(gameObject().GetInstanceID());
    found->SetFloat("CycleOffset", Random::Range(0.0f, 1.0f));
    found->SetInteger("Motion", Random::Range(0, 2));
}

}  // namespace pelmora
