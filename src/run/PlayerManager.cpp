// Level start and gate meeting: a gate found by the probe is applied to the year once and removed.
#include "run/PlayerManager.h"

#include "age/TransformationManager.h"
#include "age/YearManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "powers/AnimationController.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/RunnerPlayerController.h"

namespace pelmora {
namespace {

// The probe can touch both gates of a pair at once, and which one it reports first changes with the
// frame step; the side of the girl's centre decides instead, the centre line counting as right.
MathGateController* GateOnHerSide(MathGateController& touched, const Vector3& centre) {
    Transform* parent = touched.transform().parent();
    DualGateWrapper* pair = parent ? parent->gameObject().GetComponent<DualGateWrapper>() : nullptr;
    if (!pair) return &touched;
    const bool left = parent->InverseTransformPoint(centre).x < 0.0f;
    MathGateController* chosen = left ? pair->leftGateController.Get() : pair->rightGateController.Get();
    return chosen ? chosen : &touched;
}

}  // namespace

void PlayerManager::OnLevelStart(int /*level*/) {
    levelStarted_ = true;
    if (AnimationController* animation = animationController.Get()) {
        animation->SetBool(AnimationParameters::Idle, false);
        animation->SetBool(AnimationParameters::Walk, true);
    }
    if (RunnerPlayerController* runner = runnerPlayerController.Get()) runner->Active = true;
}

void PlayerManager::Start() {
    YearManager* year = yearManager.Get();
    if (year) year->SetStartYear(startYear);
    if (TransformationManager* transformation = transformationManager.Get()) {
        if (year) transformation->yearData = year->yearData;
        transformation->Setup();
    }
}

void PlayerManager::Update() {
    MeetGates();
}

void PlayerManager::MeetGates() {
    GameObject* movee = horizontalMovee.Get();
    if (!movee) return;
    const Vector3 centre = movee->transform().TransformPoint(raycastOffset);
    if (Physics::OverlapSphereNonAlloc(centre, raycastRadius, colliders.data(), 1, gateLayermask) < 1) return;
    Collider* found = colliders[0];
    MathGateController* touched = found->gameObject().GetComponent<MathGateController>();
    if (!touched) return;
    MathGateController* gate = GateOnHerSide(*touched, centre);
    tempGateCollider = Ref<Collider>(found);
    tempMathGateController = Ref<MathGateController>(gate);
    if (YearManager* year = yearManager.Get()) {
        year->ChangeYear(gate->mathGateData->operation, gate->mathGateData->amount);
    }
    if (TransformationManager* transformation = transformationManager.Get()) transformation->OnYearChange();
    // Removal takes effect at the end of the frame, so the gate (or its pair) acts once.
    gate->DestroyGate();
}

}  // namespace pelmora
