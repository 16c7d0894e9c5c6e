// A camera rig extension that holds a virtual camera at one world x: it follows forward and up only.
#pragma once

#include "platform/camera/CameraExtension.h"

namespace pelmora {

/// Put it on the virtual camera's object next to the VirtualCamera.
class SnapCameraX : public CameraExtension {
  public:
    /// World x at which the camera is held.
    float snapValue = 0.0f;

    /// After the body stage, replaces the position's x by snapValue; other stages are left alone.
    void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                   float deltaTime) override;
};

}  // namespace pelmora
