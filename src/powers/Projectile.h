// One projectile in flight from its start point to a man's head, landing after a fixed time.
#pragma once

#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

class GameObject;

/// Owned by the list of the weapon that fired it. Both objects are held by handle: a pooled projectile
/// or a man's head may be gone (scene reload) while the record still exists.
class Projectile {
  public:
    /// Distance to the target below which the projectile has arrived, world units.
    static constexpr float kArrivalDistance = 0.1f;

    /// The projectile object.
    Ref<GameObject> transform;
    /// What it flies to (a man's head), followed if it moves.
    Ref<GameObject> targetTransform;
    /// Seconds from start to landing.
    float timeToReachTarget = 0.0f;
    /// Seconds flown so far.
    float currentimer = 0.0f;
    /// The projectile's world position when the record was made.
    Vector3 startPosition{0.0f};

    /// Starts a flight from the projectile's current world position.
    Projectile(GameObject& projectile, GameObject& target, float flightTime);

    /// Advances one frame: the point at the flown fraction between start and the target's position now.
    /// The first call leaves it at its start.
    void MoveSelf();
    /// Within kArrivalDistance of the target; also true once the target is gone, so it does not fly on.
    bool IsNearTarget() const;
};

}  // namespace pelmora
