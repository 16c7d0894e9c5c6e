// The engine module that runs the virtual cameras and the brains once per frame, after all LateUpdates.
#pragma once

#include "platform/core/EngineModule.h"

#include <vector>

namespace pelmora {

class CameraBrain;
class Engine;
class VirtualCamera;

/// Cameras and brains register while enabled. In OnLateUpdate every virtual camera runs its pipeline
/// (so targets moved in Update and LateUpdate are seen), then every brain picks and blends.
class CameraRig : public EngineModule {
  public:
    explicit CameraRig(Engine& engine) : engine_(engine) {}

    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);
    void OnLateUpdate() override;

  private:
    Engine& engine_;
    // Removed entries are nulled (an extension may disable a camera mid-pass) and compacted afterwards.
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
};

}  // namespace pelmora
