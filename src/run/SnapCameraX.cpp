// Pinning x after the body stage lets the aim stage turn the camera towards the girl from the pinned x.
#include "run/SnapCameraX.h"

namespace pelmora {

void SnapCameraX::PostPipelineStageCallback(VirtualCamera& /*camera*/, CameraStage stage, CameraState& state,
                                            float /*deltaTime*/) {
    if (stage == CameraStage::Body) state.position.x = snapValue;
}

}  // namespace pelmora
