// Sits on the real camera's object: shows the live virtual camera and blends when it changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/camera/CameraState.h"

#include <vector>

namespace pelmora {

class CameraRig;
class VirtualCamera;

enum class CameraBlendStyle { Cut, Linear, EaseInOut };

/// Each frame after all LateUpdates (CameraRig) it picks the live camera (enabled, highest priority, ties
/// to the most recently enabled), blends position, rotation and field of view from the previous view
/// when that changes, and writes the result to its own transform. The lens reads state().fieldOfView.
/// The first live camera is cut to; a change during a blend starts from the view as it is at that moment.
class CameraBrain : public Component {
  public:
    CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
    /// Seconds of scaled time; 0 cuts.
    float blendDuration = 1.0f;

    /// The view written this frame.
    const CameraState& state() const { return state_; }
    VirtualCamera* activeVirtualCamera() const { return live_.Get(); }
    bool isBlending() const { return blending_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraRig;
    void UpdateView(const std::vector<VirtualCamera*>& cameras, float deltaTime);
    static VirtualCamera* PickLive(const std::vector<VirtualCamera*>& cameras);
    void StartBlend(VirtualCamera* next);
    float BlendWeight() const;

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;  // the camera blended away from while it still runs
    CameraState fromState_;    // its last state, or the frozen view a blend started from
    CameraState state_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool hasView_ = false;
};

}  // namespace pelmora
