// A candidate view: priority, follow and look-at targets with offsets and damping, and a lens.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/camera/CameraState.h"

#include <limits>
#include <vector>

namespace pelmora {

class CameraExtension;
class CameraRig;

/// How the follow offset is oriented: in world axes, or turned with the target's heading (yaw only).
enum class FollowBinding { WorldSpace, LockToTargetWithWorldUp };

/// Updated every frame by CameraRig after all LateUpdates, live or not, so a camera about to become live
/// is already settled. Without a follow target it stays at its own transform's position (it moves with
/// its parent); without a look-at target it keeps its own transform's rotation.
/// Damping is the usual rig's: each frame the remaining distance shrinks by 1 - exp(-ln(100) dt / T), so
/// after T seconds 99% of a step is covered, the same at any frame rate. T = 0 means no damping.
class VirtualCamera : public Component {
  public:
    /// World offset (or heading-relative, per binding) from the follow target to the camera.
    Vector3 followOffset{0.0f, 5.0f, -10.0f};
    FollowBinding binding = FollowBinding::WorldSpace;
    /// Damping time per axis of the binding frame, seconds.
    Vector3 damping{1.0f, 1.0f, 1.0f};
    /// Point looked at, in the look-at target's local space.
    Vector3 lookAtOffset{0.0f};
    /// Damping time of the turn towards the look-at point, seconds.
    float aimDamping = 0.5f;
    float fieldOfView = 60.0f;

    int priority() const { return priority_; }
    /// The enabled camera with the highest priority is live.
    void SetPriority(int value) { priority_ = value; }
    Transform* follow() const;
    void SetFollow(Transform* target);
    Transform* lookAt() const;
    void SetLookAt(Transform* target);

    /// The state of the last update (this frame's after CameraRig ran).
    const CameraState& state() const { return state_; }
    /// Grows on every enable: among equal priorities the most recently enabled camera wins.
    unsigned activationStamp() const { return activationStamp_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraRig;
    /// The damping times' fractions of a frame, kept while the frame time and the times stay the same.
    struct DampFractions {
        float deltaTime = std::numeric_limits<float>::quiet_NaN();  // never equal: the first update fills it
        Vector3 damping{0.0f};
        float aimDamping = 0.0f;
        Vector3 body{1.0f};
        float aim = 1.0f;
    };

    void UpdateState(float deltaTime);
    void RefreshDampFractions(float deltaTime);
    Vector3 Body() const;
    Quaternion Aim(const Vector3& position) const;
    void FindExtensions();
    void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);

    std::vector<CameraExtension*> extensions_;  // this update's, in component order
    std::vector<int> scannedIds_;               // instance ids of the components extensions_ was found in
    DampFractions dampFractions_;
    Ref<GameObject> follow_;
    Ref<GameObject> lookAt_;
    CameraState state_;
    int priority_ = 10;
    unsigned activationStamp_ = 0;
    bool previousValid_ = false;
};

}  // namespace pelmora
