// Base of components that adjust a virtual camera's state after each stage of its pipeline.
#pragma once

#include "platform/core/Component.h"
#include "platform/camera/CameraState.h"

namespace pelmora {

class VirtualCamera;

/// Put one on a virtual camera's object. While enabled, the camera calls it after every stage with the
/// state computed so far, which it may change; later stages build on the changed state.
class CameraExtension : public Component {
  public:
    /// deltaTime: scaled seconds of this frame.
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

}  // namespace pelmora
