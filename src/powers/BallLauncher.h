// A ball thrown in a ballistic arc over a set apex height so that it comes down on a target.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

class GameObject;
class Rigidbody;

/// Held in place until launched; while flying, its own `gravity` pulls it instead of the world's.
class BallLauncher : public Component {
  public:
    /// The launch that reaches the target: start velocity (world units per second) and flight seconds.
    struct LaunchData {
        Vector3 initialVelocity{0.0f};
        float timeToTarget = 0.0f;
    };

    /// The ball's physics body.
    Ref<Rigidbody> m_Rb;
    /// What the ball comes down on.
    Ref<GameObject> m_Target;
    /// Apex height above the start, world units.
    float h = 25.0f;
    /// Vertical acceleration, world units per second squared; must be below 0.
    float gravity = -18.0f;
    /// Kept from the authoring data; not used.
    bool debugPath = false;

    /// Throws the ball at the target with a random tumble; returns the flight time in seconds.
    float Launch();
    /// The velocity and time of the arc through the apex to the target. Not a number when gravity is not
    /// below 0 or the target is not below the apex.
    LaunchData CalculateLaunchData() const;
    /// Stops the ball and holds it in place again.
    void Reset();

  protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace pelmora
