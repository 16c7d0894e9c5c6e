// The collision world behind the queries: one library object per collider in a tree of bounds.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/RaycastHit.h"

#include <memory>

namespace pelmora {

class Collider;
class ColliderProxy;

/// Owns the library's collision world. Colliders are placed explicitly (Move); the queries filter by the
/// layer of each collider's object, read at query time, and never allocate.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Adds the collider placed as shape; the proxy lives until Remove. It joins the tree with the other
    /// colliders added before the next query or Maintain, so that the order of creation does not shape it.
    ColliderProxy* Add(Collider& collider, const ColliderShape& shape);
    /// Places the collider anew (pose and sizes) and refreshes its bounds in the tree.
    void Move(ColliderProxy& proxy, const ColliderShape& shape);
    void Remove(ColliderProxy* proxy);

    int OverlapSphere(const Vector3& center, float radius, Collider** results, int maxResults, int layerMask);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                   Collider** results, int maxResults, int layerMask);
    int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius, Collider** results,
                       int maxResults, int layerMask);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, RaycastHit& hit);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit& hit);
    /// Colliders of the world that touch the proxy's collider (itself left out), at most maxResults.
    int Touching(ColliderProxy& proxy, Collider** results, int maxResults);
    /// A small step of rebalancing of the bounds tree; cheap enough for every physics step.
    void Maintain();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pelmora
