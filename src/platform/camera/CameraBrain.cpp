// Live camera choice and blending of the camera brain.
#include "platform/camera/CameraBrain.h"

#include "platform/core/Engine.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace pelmora {
namespace {

CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::normalize(glm::slerp(a.rotation, b.rotation, t)),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

}  // namespace

void CameraBrain::OnEnable() {
    engine().GetModule<CameraRig>().Register(*this);
}
void CameraBrain::OnDisable() {
    engine().GetModule<CameraRig>().Unregister(*this);
}

VirtualCamera* CameraBrain::PickLive(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras) {
        if (!c || !c->isActiveAndEnabled()) continue;
        const bool higher =
            !best || c->priority() > best->priority() ||
            (c->priority() == best->priority() && c->activationStamp() > best->activationStamp());
        if (higher) best = c;
    }
    return best;
}

void CameraBrain::StartBlend(VirtualCamera* next) {
    const bool cut = !hasView_ || blendStyle == CameraBlendStyle::Cut || blendDuration <= 0.0f;
    // Mid-blend, the view on screen is the only honest starting point; it is frozen there.
    from_ = blending_ ? nullptr : live_;
    fromState_ = state_;
    live_ = next;
    blendElapsed_ = 0.0f;
    blending_ = !cut;
}

float CameraBrain::BlendWeight() const {
    const float t = std::clamp(blendElapsed_ / blendDuration, 0.0f, 1.0f);
    return blendStyle == CameraBlendStyle::Linear ? t : t * t * (3.0f - 2.0f * t);
}

void CameraBrain::UpdateView(const std::vector<VirtualCamera*>& cameras, float deltaTime) {
    VirtualCamera* next = PickLive(cameras);
    if (next != live_.Get()) StartBlend(next);
    VirtualCamera* live = live_.Get();
    if (!live) return;  // nothing to show: the last view stays
    if (blending_) {
        blendElapsed_ += deltaTime;
        // The outgoing camera keeps moving while it runs; once it stops its last state is held.
        if (VirtualCamera* from = from_.Get(); from && from->isActiveAndEnabled()) fromState_ = from->state();
        state_ = Lerp(fromState_, live->state(), BlendWeight());
        blending_ = blendElapsed_ < blendDuration;
    } else {
        state_ = live->state();
    }
    hasView_ = true;
    transform().SetPositionAndRotation(state_.position, state_.rotation);
    // The lens goes to the drawing camera on the same object, when there is one.
    if (Camera* lens = GetComponent<Camera>()) lens->fieldOfView = state_.fieldOfView;
}

}  // namespace pelmora
