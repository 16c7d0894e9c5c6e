// The girl's visual lean into the drag: her model turns about the vertical axis while the finger swipes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"
#include "platform/math/Quat.h"

namespace pelmora {

class TouchControlHelper;

/// On the player. Must run after the touch input's Update (add it after TouchControlHelper).
class CharacterRotationManager : public Component {
  public:
    Ref<TouchControlHelper> m_TouchControlHelper;
    /// The girl's visible model, whose transform is turned.
    Ref<GameObject> m_PlayerMesh;
    /// Largest lean in degrees.
    float m_MaxRotation = 20.0f;
    float m_HorizontalMovementConstant = 45.0f;
    /// The smoothing's angular velocity, degrees per second.
    float ref_RotateVelocity = 0.0f;
    float m_RotateSmoothTime = 0.075f;  // seconds

  protected:
    void Update() override;

  private:
    /// The yaw the swipe asks for: 0 unless the finger is down and the swipe is beyond the dead band.
    float TargetLean() const;

    // Her lean is still for most of a run, so the last rotation taken apart into angles and the last
    // angles put together are kept; an unchanged input reuses its exact result.
    Quaternion readRotation_{0.0f, 0.0f, 0.0f, 0.0f};  // no turn is the zero quaternion
    Vector3 readEuler_{0.0f};
    Vector3 builtEuler_{0.0f};
    Quaternion builtRotation_ = Quat::Euler(builtEuler_);
};

}  // namespace pelmora
