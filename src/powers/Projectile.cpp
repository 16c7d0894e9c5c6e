// One projectile in flight from its start point to a man's head, landing after a fixed time.
#include "powers/Projectile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace pelmora {

Projectile::Projectile(GameObject& projectile, GameObject& target, float flightTime)
    : transform(projectile),
      targetTransform(target),
      timeToReachTarget(flightTime),
      startPosition(projectile.transform().position()) {}

void Projectile::MoveSelf() {
    GameObject* self = transform.Get();
    GameObject* target = targetTransform.Get();
    if (!self || !target) return;
    // A zero flight time lands at once rather than dividing by zero.
    const float t = timeToReachTarget > 0.0f ? std::clamp(currentimer / timeToReachTarget, 0.0f, 1.0f) : 1.0f;
    self->transform().SetPosition(startPosition + (target->transform().position() - startPosition) * t);
    currentimer += Time::deltaTime();
}

bool Projectile::IsNearTarget() const {
    GameObject* self = transform.Get();
    GameObject* target = targetTransform.Get();
    if (!self || !target) return true;
    return glm::distance(target->transform().position(), self->transform().position()) < kArrivalDistance;
}

}  // namespace pelmora
