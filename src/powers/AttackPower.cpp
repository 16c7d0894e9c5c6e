// What the five attacking powers share: one man at a time, paced by the attack clip's two events.
#include "powers/AttackPower.h"

#include "age/TransformationManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "powers/AnimationController.h"
#include "powers/AttackWeapon.h"
#include "powers/KissableDudeController.h"
#include "powers/TargetSearch.h"
#include "run/PlayerManager.h"

#include <string>

namespace pelmora {
namespace {

// Runs one attack at a time as a two-state cycle held in canRaycast. While it is true, Update
// searches; a hit clears the flag, zeroes the timer, stores the man and triggers the clip. The
// clip's events come back through OnAttackFired, which aims the weapon at the man's head or,
// without one, his own object, and OnAttackFinished, which ends the attack. Update's timer reaches
// the same EndAttack when no finished event comes. Subclasses supply the clip and the weapon.
GameObject& AimPoint(KissableDudeController& dude) {
    return dude.dudeHead ? *dude.dudeHead : dude.gameObject();
}

}  // namespace

void AttackPower::Awake() {
    shotObjectGUIDs.clear();
}

void AttackPower::Update() {
    if (canRaycast) {
        CheckRaycast();
        return;
    }
    attackSeconds_ += Time::deltaTime();
    // The limit itself does not end the attack: with frames of 0.25 s the sixth brings 1.5 and
    // waits, the seventh brings 1.75 and ends it.
    if (attackSeconds_ > kFinishTimeout) EndAttack();
}

// Bypasses EndAttack, so the man is not settled. The timer can stay as it is because CheckRaycast
// zeroes it for the next attack.
void AttackPower::OnDisable() {
    canRaycast = true;
    currentKissableDude = Ref<KissableDudeController>();
}

int AttackPower::CurrentStep() const {
    const PlayerManager* hub = playerManager.Get();
    const TransformationManager* look = hub ? hub->transformationManager.Get() : nullptr;
    return look ? look->currentTransformationIndex : 0;
}

float AttackPower::GetRaycastLength() const {
    const int step = CurrentStep();
    if (step < 0 || step >= static_cast<int>(raycastLengths.size())) return 0.0f;
    return raycastLengths[static_cast<size_t>(step)];
}

const char* AttackPower::ShortListAt(int step) const {
    return step < static_cast<int>(raycastLengths.size()) ? nullptr : "raycastLengths";
}

bool AttackPower::StepUsable(int step) {
    const char* shortList = step < 0 ? "the step" : ShortListAt(step);
    // The null test must come first, as it proves the index valid; an override of ShortListAt has
    // to keep reporting a short raycastLengths.
    const bool lengthOk = !shortList && raycastLengths[static_cast<size_t>(step)] > 0.0f;
    if (lengthOk) return true;
    // Remembers the latest reported step, so staying at an unusable step 3 logs once instead of
    // every frame.
    if (reportedStep_ != step) {
        reportedStep_ = step;
        const std::string why = shortList ? std::string(shortList) + " has no entry for it"
                                          : "its raycastLengths entry is not above 0";
        Debug::LogWarning("Attack power on \"" + gameObject().name() + "\": step " + std::to_string(step) +
                          " is not configured (" + why + "), so no man is attacked at that step");
    }
    return false;
}

void AttackPower::CheckRaycast() {
    if (!canRaycast || !horizontalMovee) return;
    const int step = CurrentStep();
    if (!StepUsable(step)) return;
    const auto hit = TargetSearch::CheckRaycast(horizontalMovee->transform(), raycastOffset, raycastLayer,
                                                raycastLengths[static_cast<size_t>(step)], shotObjectGUIDs);
    if (!hit) return;
    // The attack counts as under way before the clip is triggered, so code reached from
    // OnRaycastSuccess already finds the flag cleared and the man stored.
    canRaycast = false;
    attackSeconds_ = 0.0f;
    currentKissableDude = Ref<KissableDudeController>(hit->dude);
    OnRaycastSuccess(hit->point, *hit->dude);
}

void AttackPower::OnRaycastSuccess(const Vector3& /*point*/, KissableDudeController& /*dude*/) {
    ActivateActionAnimation();
}

void AttackPower::PlayAttack(int variants, AnimationParameters trigger) {
    AnimationController* animation = animationController.Get();
    // With no controller no clip is triggered, and the timeout in Update still ends the attack.
    if (!animation) return;
    // Set ahead of the trigger so the variant is in place when the state machine reacts to it.
    animation->SetInt(AnimationParameters::Random, variants > 1 ? Random::Range(0, variants) : 0);
    animation->SetTrigger(trigger);
}

void AttackPower::PlayAttack(AnimationParameters trigger) {
    if (AnimationController* animation = animationController.Get()) animation->SetTrigger(trigger);
}

void AttackPower::OnAttackFired() {
    if (!isActiveAndEnabled() || canRaycast) return;
    KissableDudeController* dude = currentKissableDude.Get();
    AttackWeapon* weapon = FindWeapon();
    if (dude && weapon) weapon->AnimationActionStart(AimPoint(*dude));
}

void AttackPower::OnAttackFinished() {
    if (isActiveAndEnabled() && !canRaycast) EndAttack();
}

void AttackPower::EndAttack() {
    // The weapon finishes and Settle runs while the man is still stored and canRaycast is false;
    // the search reopens last.
    if (AttackWeapon* weapon = FindWeapon()) weapon->FinishAttack();
    if (KissableDudeController* dude = currentKissableDude.Get()) Settle(*dude);
    currentKissableDude = Ref<KissableDudeController>();
    canRaycast = true;
}

void AttackPower::Settle(KissableDudeController& dude) {
    dude.GetKilledByWarrior();
}

}  // namespace pelmora
