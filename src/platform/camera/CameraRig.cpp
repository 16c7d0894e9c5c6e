// Per-frame run of the camera rig.
#include "platform/camera/CameraRig.h"

#include "platform/core/Engine.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

namespace pelmora {

void CameraRig::Register(VirtualCamera& camera) {
    cameras_.push_back(&camera);
}
void CameraRig::Unregister(VirtualCamera& camera) {
    std::replace(cameras_.begin(), cameras_.end(), &camera, static_cast<VirtualCamera*>(nullptr));
}
void CameraRig::Register(CameraBrain& brain) {
    brains_.push_back(&brain);
}
void CameraRig::Unregister(CameraBrain& brain) {
    std::replace(brains_.begin(), brains_.end(), &brain, static_cast<CameraBrain*>(nullptr));
}

void CameraRig::OnLateUpdate() {
    const float dt = engine_.time().scaledFrameTime();
    const size_t count = cameras_.size();
    for (size_t i = 0; i < count; ++i) {
        if (VirtualCamera* camera = cameras_[i]) camera->UpdateState(dt);
    }
    std::erase(cameras_, nullptr);
    for (size_t i = 0; i < brains_.size(); ++i) {
        if (CameraBrain* brain = brains_[i]) brain->UpdateView(cameras_, dt);
    }
    std::erase(brains_, nullptr);
}

}  // namespace pelmora
