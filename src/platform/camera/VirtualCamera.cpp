// The virtual camera pipeline: body, aim, noise, finalize, each followed by the extensions.
#include "platform/camera/VirtualCamera.h"

#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/camera/CameraExtension.h"
#include "platform/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// Incremented before use, so the first camera enabled gets 1 and 0 means never enabled.
unsigned nextActivationStamp = 0;

// Fraction of the remaining distance covered in deltaTime with damping time T (99% after T seconds).
float DampFraction(float dampTime, float deltaTime) {
    // Zero or negative times jump straight to the target and keep the division below defined.
    if (dampTime <= 0.0f) return 1.0f;
    constexpr float kLn100 = 4.60517019f;
    // With T = 1 and a step of 0.5 s, exp(-2.303) leaves 0.1, so 90% is covered; a second such
    // step leaves 0.01, the same as one step of 1 s.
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
    // Body reads the same flag, so a new look-at target also makes the position jump on the next
    // update.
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

void VirtualCamera::RefreshDampFractions(float deltaTime) {
    DampFractions& d = dampFractions_;
    if (d.deltaTime == deltaTime && d.damping == damping && d.aimDamping == aimDamping) return;
    d.deltaTime = deltaTime;
    d.damping = damping;
    d.aimDamping = aimDamping;
    d.body = Vector3(DampFraction(damping.x, deltaTime), DampFraction(damping.y, deltaTime),
                     DampFraction(damping.z, deltaTime));
    d.aim = DampFraction(aimDamping, deltaTime);
}

Vector3 VirtualCamera::Body() const {
    const Transform* target = follow();
    if (!target) return transform().position();
    const Vector3& fraction = dampFractions_.body;
    // World axes need no turning into and out of the binding frame.
    if (binding == FollowBinding::WorldSpace) {
        const Vector3 desired = target->position() + followOffset;
        return previousValid_ ? state_.position + (desired - state_.position) * fraction : desired;
    }
    const Quaternion frame = Quat::Euler(0.0f, Quat::ToEuler(target->rotation()).y, 0.0f);
    const Vector3 desired = target->position() + frame * followOffset;
    if (!previousValid_) return desired;
    // Damped per axis of the binding frame, so "lag behind" and "lag sideways" can differ.
    const Vector3 local = glm::inverse(frame) * (desired - state_.position);
    return state_.position + frame * (local * fraction);
}

Quaternion VirtualCamera::Aim(const Vector3& position) const {
    const Transform* target = lookAt();
    if (!target) return transform().rotation();
    const Vector3 direction = target->TransformPoint(lookAtOffset) - position;
    if (glm::length(direction) < 1e-5f) return previousValid_ ? state_.rotation : transform().rotation();
    const Vector3 forward = glm::normalize(direction);
    const Vector3 up = std::abs(forward.y) > 0.999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Quaternion desired = glm::quatLookAtLH(forward, up);
    if (!previousValid_) return desired;
    return glm::normalize(glm::slerp(state_.rotation, desired, dampFractions_.aim));
}

void VirtualCamera::FindExtensions() {
    // Looked up again only when the object's components changed; ids are never reused, so the same ids
    // in the same order are the same components.
    const auto& components = gameObject().components();
    const auto sameId = [](const auto& component, int id) { return component->GetInstanceID() == id; };
    if (std::equal(components.begin(), components.end(), scannedIds_.begin(), scannedIds_.end(), sameId))
        return;
    // Kept in members so that their room is reused.
    scannedIds_.clear();
    extensions_.clear();
    for (const auto& component : components) {
        scannedIds_.push_back(component->GetInstanceID());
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
    RefreshDampFractions(deltaTime);
    next.position = Body();
    RunExtensions(CameraStage::Body, next, deltaTime);
    next.rotation = Aim(next.position);
    RunExtensions(CameraStage::Aim, next, deltaTime);
    // No noise profile is configured on our cameras; the stage exists so extensions can shake or clamp.
    RunExtensions(CameraStage::Noise, next, deltaTime);
    RunExtensions(CameraStage::Finalize, next, deltaTime);
    state_ = next;
    previousValid_ = true;
}

}  // namespace pelmora
