// The runner on the player root: forward motion, sideways steering of the movee, lean, probes, clamp.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"

#include <array>
#include <functional>
#include <vector>

namespace pelmora {

class Collider;
class TouchControlHelper;

/// Callbacks without arguments, set up by the scene data.
using RunnerHitEvent = std::vector<std::function<void()>>;

/// Update moves the root and the movee (while Active); LateUpdate clamps the movee's local x to the
/// road (also while not Active). Disabling the component stops both.
class RunnerPlayerController : public Component {
  public:
    static constexpr float m_RotateSmoothTime = 0.125f;           // seconds
    static constexpr float m_RotateMaxSpeed = 360.0f;             // degrees per second
    static constexpr float m_HorizontalMovementConstant = 10.0f;  // world units per screen width
    static constexpr float m_MaxHorizontalVelocity = 15.0f;       // world units per second
    static constexpr float kLeanDeadZone = 0.1f;                  // swipe values within this do not lean
    static constexpr int kProbeCapacity = 8;

    Ref<TouchControlHelper> m_TouchControlHelper;
    bool m_VisualRotatable = false;
    float m_PlayerSpeed = 8.0f;
    float m_LeftLimit = -2.0f;
    float m_RightLimit = 2.0f;
    float m_RotateMax = 20.0f;
    float m_RaycastRadius = 0.5f;
    Vector3 m_RaycastBoxSize{0.5f};
    Vector3 m_RaycastBoxCenterOffset{0.0f};
    int m_RaycastLayer = 0;
    int m_BoundingBoxCheckLayer = 0;
    Ref<GameObject> m_HorizontalMovee;
    float ref_RotateVelocity = 0.0f;
    Ref<GameObject> RadiusHitObject;
    Ref<GameObject> BoundingBoxHitObject;
    bool Active = true;
    RunnerHitEvent RadiusHitEvent;
    RunnerHitEvent BoxHitEvent;

    /// Forward speed, world units per second.
    float PlayerSpeed() const { return m_PlayerSpeed; }
    void SetPlayerSpeed(float value) { m_PlayerSpeed = value; }

  protected:
    void Update() override;
    void LateUpdate() override;

  private:
    float SwipeValue() const;
    void MoveSideways(float swipe);
    void Lean(float swipe);
    void ProbeSphere();
    void ProbeBox();

    std::array<Collider*, kProbeCapacity> probeResults_{};
};

}  // namespace pelmora
