// Level start and gate meeting: a gate found by the probe is applied to the year once and removed.
#include "run/PlayerManager.h"

#include "age/YearManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "run/MathGateController.h"
#include "run/RunnerPlayerController.h"

namespace pelmora {

void PlayerManager::OnLevelStart(int /*level*/) {
    levelStarted_ = true;
    if (RunnerPlayerController* runner = runnerPlayerController.Get()) runner->Active = true;
}

void PlayerManager::Start() {
    if (YearManager* year = yearManager.Get()) year->SetStartYear(startYear);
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
    MathGateController* gate = found->gameObject().GetComponent<MathGateController>();
    if (!gate) return;
    tempGateCollider = Ref<Collider>(found);
    tempMathGateController = Ref<MathGateController>(gate);
    if (YearManager* year = yearManager.Get()) {
        year->ChangeYear(gate->mathGateData->operation, gate->mathGateData->amount);
    }
    // Removal takes effect at the end of the frame, so the gate (or its pair) acts once.
    gate->DestroyGate();
}

}  // namespace pelmora
