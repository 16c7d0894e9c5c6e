// The physics module: the world of colliders that queries search, and the rigid bodies it steps.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TransformTracker.h"
#include "platform/physics/TriggerContacts.h"

#include <limits>
#include <memory>
#include <vector>

namespace pelmora {

class BodySimulation;
class Collider;
class Engine;
class PhysicsWorld;
class Rigidbody;

/// Queries see the enabled colliders of active objects that were not removed, each where its transform
/// is at the moment of the query. Layer masks are bitmasks of object layers (1 << layer). Queries fill
/// caller buffers and never allocate. The static functions use the current engine's module.
class Physics : public EngineModule {
  public:
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit Physics(Engine& engine);
    ~Physics() override;

    /// Colliders overlapping the sphere, at most maxResults of them; returns how many were stored.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, Collider** results,
                                     int maxResults, int layerMask = AllLayers);
    /// Colliders overlapping the box of the half extents turned by orientation; returns how many were stored.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results,
                                  int maxResults, const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                  int layerMask = AllLayers);
    /// Colliders overlapping the capsule whose end spheres are centred on point0 and point1.
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                      Collider** results, int maxResults, int layerMask = AllLayers);
    /// Sweeps a sphere from origin along direction up to maxDistance; hit gets the nearest contact.
    /// Colliders that already overlap the sphere at origin are not hits.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = AllLayers);
    /// Casts a ray from origin along direction up to maxDistance; hit gets the nearest contact.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = AllLayers);
    /// Brings every moved collider to where its transform is now (queries do this themselves).
    static void SyncTransforms();

    /// The module of the current engine, made on first use.
    static Physics& Instance();

    void OnPhysicsStep(float dt) override;
    void OnAnimate() override;
    void OnComponentRemoved(Component& component) override;

  private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkShapeChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Sync();
    void SyncEntry(TransformTracker::Entry& entry);
    void ApplyMoves();
    void WriteBackPoses();
    void WritePose(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    void SendTriggerMessages();

    Engine& engine_;
    TransformTracker tracker_;
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<BodySimulation> bodies_;
    std::vector<Rigidbody*> bodyList_;  // simulated bodies in order of registration
    TriggerContacts triggers_;
};

}  // namespace pelmora
