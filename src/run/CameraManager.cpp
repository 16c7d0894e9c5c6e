// Making one camera live by priorities alone, as the rest of the game switches views.
#include "run/CameraManager.h"

#include "platform/camera/VirtualCamera.h"

namespace pelmora {

void CameraManager::ActivateCamera(VirtualCamera* camera) {
    for (const Ref<VirtualCamera>& entry : virtualCameras) {
        if (VirtualCamera* listed = entry.Get()) listed->SetPriority(listed == camera ? 10 : 0);
    }
}

}  // namespace pelmora
