// The virtual camera pipeline: body, aim, noise, finalize, each followed by the extensions.
#include "platform/camera/VirtualCamera.h"

#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/camera/CameraExtension.h"
#include "platform/camera/CameraRig.h"

#include <cmath>

namespace pelmora {
namespace {

unsigned nextActivationStamp = 0;

// Fraction of the remaining distance covered in deltaTime with damping time T (99% after T seconds).
float DampFraction(float dampTime, float deltaTime) {
    if (dampTime <= 0.0f) return 1.0f;
    constexpr float kLn100 = 4.60517019f;
    return 1.0f - std::exp(-kLn100 * deltaTime / dampTime);
}

Transform* TransformOf(const Ref<GameObject>& handle) {
    GameObject* object = handle.Get();
    return object ? &object->transform() : nullptr;
}

Ref<GameObject> HandleOf(Transform* target) {
    return target ? Ref<GameObject>(target->gameObject()) : nullptr;
}

}  // namespace

Transform* VirtualCamera::follow() const {
    return TransformOf(follow_);
}
Transform* VirtualCamera::lookAt() const {
    return TransformOf(lookAt_);
}

void VirtualCamera::SetFollow(Transform* target) {
    follow_ = HandleOf(target);
    previousValid_ = false;
}

void VirtualCamera::SetLookAt(Transform* target) {
    lookAt_ = HandleOf(target);
    previousValid_ = false;
}

void VirtualCamera::OnEnable() {
    activationStamp_ = ++nextActivationStamp;
    previousValid_ = false;
    engine().GetModule<CameraRig>().Register(*this);
}

void VirtualCamera::OnDisable() {
    engine().GetModule<CameraRig>().Unregister(*this);
}

Vector3 VirtualCamera::Body(float deltaTime) const {
    const Transform* target = follow();
    if (!target) return transform().position();
    Quaternion frame(1, 0, 0, 0);
    if (binding == FollowBinding::LockToTargetWithWorldUp) {
        frame = Quat::Euler(0.0f, Quat::ToEuler(target->rotation()).y, 0.0f);
    }
    const Vector3 desired = target->position() + frame * followOffset;
    if (!previousValid_) return desired;
    // Damped per axis of the binding frame, so "lag behind" and "lag sideways" can differ.
    const Vector3 local = glm::inverse(frame) * (desired - state_.position);
    const Vector3 moved(local.x * DampFraction(damping.x, deltaTime),
                        local.y * DampFraction(damping.y, deltaTime),
                        local.z * DampFraction(damping.z, deltaTime));
    return state_.position + frame * moved;
}

Quaternion VirtualCamera::Aim(const Vector3& position, float deltaTime) const {
    const Transform* target = lookAt();
    if (!target) return transform().rotation();
    const Vector3 direction = target->TransformPoint(lookAtOffset) - position;
    if (glm::length(direction) < 1e-5f) return previousValid_ ? state_.rotation : transform().rotation();
    const Vector3 forward = glm::normalize(direction);
    const Vector3 up = std::abs(forward.y) > 0.999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Quaternion desired = glm::quatLookAtLH(forward, up);
    if (!previousValid_) return desired;
    return glm::normalize(glm::slerp(state_.rotation, desired, DampFraction(aimDamping, deltaTime)));
}

void VirtualCamera::FindExtensions() {
    // Kept in a member so that its room is reused frame after frame.
    extensions_.clear();
    for (const auto& component : gameObject().components()) {
        if (auto* extension = ComponentClass::Cast<CameraExtension>(*component))
            extensions_.push_back(extension);
    }
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    for (CameraExtension* extension : extensions_) {
        if (extension->isActiveAndEnabled())
            extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
    }
}

void VirtualCamera::UpdateState(float deltaTime) {
    // Found once for the four stages: the object's components cannot change while its pipeline runs.
    FindExtensions();
    CameraState next = state_;
    next.fieldOfView = fieldOfView;
    next.position = Body(deltaTime);
    RunExtensions(CameraStage::Body, next, deltaTime);
    next.rotation = Aim(next.position, deltaTime);
    RunExtensions(CameraStage::Aim, next, deltaTime);
    // No noise profile is configured on our cameras; the stage exists so extensions can shake or clamp.
    RunExtensions(CameraStage::Noise, next, deltaTime);
    RunExtensions(CameraStage::Finalize, next, deltaTime);
    state_ = next;
    previousValid_ = true;
}

}  // namespace pelmora
