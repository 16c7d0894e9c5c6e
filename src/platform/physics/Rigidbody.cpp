// Rigid body state and the force modes; the physics module advances it in the fixed step.
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace pelmora {

void Rigidbody::SetMass(float value) {
    mass_ = std::max(value, 1e-7f);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
}

Vector3 Rigidbody::position() const {
    return proxy_ ? position_ : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return proxy_ ? rotation_ : transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * mass_;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            impulse_ += force * mass_;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            torqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::OnEnable() {
    engine().GetModule<Physics>().Register(*this);
}

void Rigidbody::OnDisable() {
    // Without a physics module there is nothing to leave.
    if (Physics* physics = engine().FindModule<Physics>()) physics->Unregister(*this);
}

}  // namespace pelmora
