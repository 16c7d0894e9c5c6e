// The rigid-body simulation on the physics library: integrates the few dynamic bodies of a scene.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/physics/ColliderShape.h"

#include <memory>
#include <vector>

namespace pelmora {

class BodyProxy;
class Rigidbody;

/// Owns the library's dynamics world. Bodies move under gravity, velocity and forces; they are never
/// paired with each other or with colliders, so the step costs nothing per collider.
class BodySimulation {
  public:
    BodySimulation();
    ~BodySimulation();
    BodySimulation(const BodySimulation&) = delete;
    BodySimulation& operator=(const BodySimulation&) = delete;

    /// Adds the body at its transform's pose; massShape (may be null) gives its inertia.
    BodyProxy* Add(Rigidbody& body, const ColliderShape* massShape);
    void Remove(BodyProxy* proxy);
    /// Puts the body at the pose at once, keeping its velocity.
    void Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    /// Hands each body's velocity, switches and gathered forces to the library, advances dt seconds and
    /// reads the new pose and velocity back.
    void Step(float dt, const std::vector<Rigidbody*>& bodies);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pelmora
