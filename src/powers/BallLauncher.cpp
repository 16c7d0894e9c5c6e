// A ball thrown in a ballistic arc over a set apex height so that it comes down on a target.
#include "powers/BallLauncher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace pelmora {

// Holds a physics body still, then releases it with the start velocity of an arc solved for its
// target. CalculateLaunchData solves with `gravity`, and FixedUpdate applies that same value on
// each physics step, so world gravity stays off and the field must not change in flight. Reset
// restores the held state, ready for another Launch.
void BallLauncher::Awake() {
    if (Rigidbody* body = m_Rb.Get()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
}

void BallLauncher::FixedUpdate() {
    if (Rigidbody* body = m_Rb.Get()) body->AddForce(Vector3(0, gravity, 0), ForceMode::Acceleration);
}

float BallLauncher::Launch() {
    Rigidbody* body = m_Rb.Get();
    if (!body) return 0.0f;
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    body->AddTorque(Vector3(x, y, 0), ForceMode::Impulse);
    const LaunchData data = CalculateLaunchData();
    body->SetVelocity(data.initialVelocity);
    return data.timeToTarget;
}

BallLauncher::LaunchData BallLauncher::CalculateLaunchData() const {
    const Rigidbody* body = m_Rb.Get();
    const GameObject* target = m_Target.Get();
    if (!body || !target) return LaunchData{};
    const Vector3 from = body->transform().position();
    const Vector3 to = target->transform().position();
    const float dy = to.y - from.y;
    const Vector3 across(to.x - from.x, 0.0f, to.z - from.z);
    const float g = gravity;
    // Climb to the apex plus fall to the target: h 25, gravity -18 and dy 0 give 1.667 + 1.667 =
    // 3.333 s.
    const float time = std::sqrt(-2.0f * h / g) + std::sqrt(2.0f * (dy - h) / g);
    const float rise = std::sqrt(-2.0f * g * h);
    const float sign = g >= 0.0f ? 1.0f : -1.0f;
    // Gravity below 0 makes sign -1, which cancels the minus: rise 30 points up, and a target 10
    // units away adds 3 across.
    return LaunchData{across / time - Vector3(0, 1, 0) * rise * sign, time};
}

void BallLauncher::Reset() {
    Rigidbody* body = m_Rb.Get();
    if (!body) return;
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
}

}  // namespace pelmora
