// Sideways travel is the swipe value itself (not scaled by frame time), capped at 15 units per second.
#include "run/RunnerPlayerController.h"

#include "platform/math/ScalarMath.h"
#include "platform/math/Quat.h"
#include "platform/core/Time.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "run/TouchControlHelper.h"

namespace pelmora {
namespace {

// An empty std::function would throw when called, so unset entries are skipped. The list is walked
// in place, so a callback must not add or remove entries of the event that is being raised.
void Raise(const RunnerHitEvent& event) {
    for (const auto& callback : event) {
        if (callback) callback();
    }
}

// The first result is taken; a new object is remembered and reported, the same one again is not.
void Report(int found, Collider* first, Ref<GameObject>& remembered, const RunnerHitEvent& event) {
    // An empty probe leaves the memory as it is: touching A, leaving it and touching A again
    // raises once, while A, B, A raises three times.
    if (found <= 0) return;
    GameObject& object = first->gameObject();
    if (remembered.Get() == &object) return;
    // Stored before the callbacks run, because they take no arguments and can learn what was hit
    // only from the remembered handle.
    remembered = Ref<GameObject>(object);
    Raise(event);
}

}  // namespace

// Without a touch helper the value is 0, so she runs on without steering and any lean eases back.
float RunnerPlayerController::SwipeValue() const {
    const TouchControlHelper* touch = m_TouchControlHelper.Get();
    return touch ? touch->horizontalSwipeConstant : 0.0f;
}

void RunnerPlayerController::Update() {
    if (!Active) return;
    Transform& root = transform();
    root.SetPosition(root.position() + root.forward() * m_PlayerSpeed * Time::deltaTime());
    const float swipe = SwipeValue();
    MoveSideways(swipe);
    if (m_VisualRotatable) Lean(swipe);
    ProbeSphere();
    ProbeBox();
}

void RunnerPlayerController::MoveSideways(float swipe) {
    GameObject* movee = m_HorizontalMovee.Get();
    if (!movee) return;
    const Vector3 wanted = transform().right() * swipe * m_HorizontalMovementConstant;
    // The cap is a distance for this frame. At 60 frames per second it is 15 / 60 = 0.25 units: a
    // swipe of 0.02 asks for 0.2 and passes whole, one of 0.05 asks for 0.5 and is cut to 0.25.
    const Vector3 step = Vec3::ClampMagnitude(wanted, m_MaxHorizontalVelocity * Time::smoothDeltaTime());
    movee->transform().SetPosition(movee->transform().position() + step);
}

void RunnerPlayerController::Lean(float swipe) {
    Transform& root = transform();
    const Vector3 euler = root.eulerAngles();
    float target = 0.0f;
    if (swipe < -kLeanDeadZone) target = m_RotateMax;
    if (swipe > kLeanDeadZone) target = -m_RotateMax;
    const float yaw = ScalarMath::SmoothDampAngle(euler.y, target, ref_RotateVelocity, m_RotateSmoothTime,
                                                  m_RotateMaxSpeed, Time::deltaTime());
    root.SetRotation(Quat::Euler(euler.x, yaw, euler.z));
}

void RunnerPlayerController::ProbeSphere() {
    const int found = Physics::OverlapSphereNonAlloc(transform().position(), m_RaycastRadius,
                                                     probeResults_.data(), kProbeCapacity, m_RaycastLayer);
    // Both probes write into the same buffer, so each must report before the other runs. With
    // nothing found the first entry may be left over from an earlier probe; Report checks the
    // count before touching it.
    Report(found, probeResults_[0], RadiusHitObject, RadiusHitEvent);
}

void RunnerPlayerController::ProbeBox() {
    const int found = Physics::OverlapBoxNonAlloc(transform().position() + m_RaycastBoxCenterOffset,
                                                  m_RaycastBoxSize, probeResults_.data(), kProbeCapacity,
                                                  Quat::Identity(), m_BoundingBoxCheckLayer);
    Report(found, probeResults_[0], BoundingBoxHitObject, BoxHitEvent);
}

void RunnerPlayerController::LateUpdate() {
    GameObject* movee = m_HorizontalMovee.Get();
    if (!movee) return;
    Transform& t = movee->transform();
    Vector3 local = t.localPosition();
    const float clamped = ScalarMath::Clamp(local.x, m_LeftLimit, m_RightLimit);
    if (clamped == local.x) return;
    local.x = clamped;
    t.SetLocalPosition(local);
}

}  // namespace pelmora
