// A list of virtual cameras, one of which scene data can make live.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace pelmora {

class VirtualCamera;

class CameraManager : public Component {
  public:
    std::vector<Ref<VirtualCamera>> virtualCameras;

    /// Gives the camera priority 10 and every other listed camera priority 0.
    void ActivateCamera(VirtualCamera* camera);
};

}  // namespace pelmora
