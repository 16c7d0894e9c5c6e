// The lean: critically damped yaw towards the swipe times the maximum, eased back when the finger lifts.
#include "powers/CharacterRotationManager.h"

#include "platform/math/SameBits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/ScalarMath.h"
#include "platform/math/Quat.h"
#include "run/TouchControlHelper.h"

namespace pelmora {
namespace {

// Swipes within this band of zero count as holding still, so a resting finger does not jitter her.
constexpr float kDeadBand = 0.001f;

}  // namespace

float CharacterRotationManager::TargetLean() const {
    const TouchControlHelper* touch = m_TouchControlHelper.Get();
    if (!touch || !Input::GetMouseButton(0)) return 0.0f;
    const float swipe = touch->horizontalSwipeConstant;
    if (!(swipe > kDeadBand || swipe < -kDeadBand)) return 0.0f;
    return ScalarMath::Clamp(swipe * m_MaxRotation * m_HorizontalMovementConstant, -m_MaxRotation,
                             m_MaxRotation);
}

void CharacterRotationManager::Update() {
    GameObject* model = m_PlayerMesh.Get();
    if (!model) return;
    Transform* mesh = &model->transform();
    if (!SameBits(mesh->localRotation(), readRotation_)) {
        readRotation_ = mesh->localRotation();
        readEuler_ = mesh->localEulerAngles();
    }
    const Vector3 euler = readEuler_;
    const float yaw =
        ScalarMath::SmoothDampAngle(euler.y, TargetLean(), ref_RotateVelocity, m_RotateSmoothTime,
                                    ScalarMath::Infinity, Time::deltaTime());
    const Vector3 wanted(euler.x, yaw, euler.z);
    if (!SameBits(wanted, builtEuler_)) {
        builtEuler_ = wanted;
        builtRotation_ = Quat::Euler(wanted.x, wanted.y, wanted.z);
    }
    mesh->SetLocalRotation(builtRotation_);
}

}  // namespace pelmora
