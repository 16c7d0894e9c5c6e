// A rigid body: moves its object under velocity, forces and gravity in the fixed physics step.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/ForceMode.h"

namespace pelmora {

class BodyProxy;

/// Simulated while enabled and its object is active. After every fixed step the body writes its pose to
/// its transform; moving the transform from outside places the body there. Forces added between steps
/// act in the next step and are then cleared. The body does not collide: it only moves.
class Rigidbody : public Component {
  public:
    /// Kinematic bodies ignore forces, gravity and velocity and stay where their transform puts them.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value) { useGravity_ = value; }
    /// World units per second.
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& value) { velocity_ = value; }
    /// Radians per second about each world axis.
    const Vector3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& value) { angularVelocity_ = value; }
    /// Kilograms, above 0 (default 1).
    float mass() const { return mass_; }
    void SetMass(float value);
    /// Per-second damping of the angular velocity (0 none; default 0.05). The linear velocity is not damped.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }

    /// The pose of the last physics step (the transform may show an interpolated one).
    Vector3 position() const;
    Quaternion rotation() const;

    /// Adds a force through the centre of mass, read as mode says (see ForceMode).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque about the world axes, read as mode says.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Puts the body at the world position in the next physics step.
    void MovePosition(const Vector3& position);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics;
    friend class BodySimulation;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    float mass_ = 1.0f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};

    // Gathered between steps, spent by the next one.
    Vector3 force_{0.0f};
    Vector3 impulse_{0.0f};
    Vector3 torque_{0.0f};
    Vector3 torqueImpulse_{0.0f};
    Vector3 angularAcceleration_{0.0f};
    bool hasMovePosition_ = false;
    Vector3 movePosition_{0.0f};

    // Poses of the last two steps, for position() and interpolation.
    Vector3 position_{0.0f};
    Quaternion rotation_{1, 0, 0, 0};
    Vector3 previousPosition_{0.0f};
    Quaternion previousRotation_{1, 0, 0, 0};

    BodyProxy* proxy_ = nullptr;  // the simulation's body, set while simulated
};

}  // namespace pelmora
