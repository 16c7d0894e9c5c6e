// Parameter setting by name and the layer-weight routine.
#include "powers/AnimationController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/ScalarMath.h"

#include <string>

namespace pelmora {
namespace {

// The layer the two weight operations blend, and how long they take.
constexpr int kBlendedLayer = 1;
constexpr float kBlendSeconds = 0.3f;

}  // namespace

// Binds the two event names to the weight fades, so that an animation event can start them. The
// handlers capture this and therefore depend on the controller staying at the same address.
AnimationController::AnimationController() {
    RegisterAnimationEvent("IncreaseWeight", [this] { IncreaseWeight(); });
    RegisterAnimationEvent("DecreaseWeight", [this] { DecreaseWeight(); });
}

void AnimationController::Awake() {
    animator = Ref<Animator>(GetComponent<Animator>());
}

// Shared lookup for the setters: it returns null after logging which parameter was lost, and the
// setters then do nothing.
Animator* AnimationController::Target(AnimationParameters state) {
    Animator* found = animator.Get();
    if (!found) {
        Debug::LogWarning("AnimationController on '" + gameObject().name() + "' has no Animator, so '" +
                          std::string(AnimationParametersName(state)) + "' is not set.");
    }
    return found;
}

void AnimationController::SetTrigger(AnimationParameters state) {
    if (Animator* target = Target(state)) target->SetTrigger(AnimationParametersName(state));
}

void AnimationController::SetBool(AnimationParameters state, bool value) {
    // Unlike the other setters, this one looks the Animator up again on each call, and the result
    // replaces the cached reference that the other methods use.
    animator = Ref<Animator>(GetComponent<Animator>());
    if (Animator* target = Target(state)) target->SetBool(AnimationParametersName(state), value);
}

void AnimationController::SetFloat(AnimationParameters state, float value) {
    if (Animator* target = Target(state)) target->SetFloat(AnimationParametersName(state), value);
}

void AnimationController::SetInt(AnimationParameters state, int value) {
    if (Animator* target = Target(state)) target->SetInteger(AnimationParametersName(state), value);
}

void AnimationController::IncreaseWeight() {
    // The call returns without waiting for the fade; the coroutine carries the blend on over the
    // following frames.
    StartCoroutine(SetLayerWeight(kBlendedLayer, 1.0f, kBlendSeconds));
}

void AnimationController::DecreaseWeight() {
    StartCoroutine(SetLayerWeight(kBlendedLayer, 0.0f, kBlendSeconds));
}

Coroutine AnimationController::SetLayerWeight(int layerIndex, float target, float time) {
    Animator* state = animator.Get();
    if (!state) co_return;
    const float start = state->GetLayerWeight(layerIndex);
    float timer = 0.0f;
    while (timer < time) {
        timer += Time::deltaTime();
        const float t = ScalarMath::Clamp01(timer / time);
        if (Animator* current = animator.Get())
            current->SetLayerWeight(layerIndex, start + (target - start) * t);
        co_await NextFrame{};
    }
}

}  // namespace pelmora
