// The query world on the physics library: broadphase tree, contact tests, sweeps and rays.
#include "platform/bullet/PhysicsWorld.h"

#include "platform/GameObject.h"
#include "platform/bullet/BulletConvert.h"
#include "platform/physics/Collider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>
#include <glm/gtx/quaternion.hpp>

namespace pelmora {

/// The library's object for one collider, and the shape it was built with.
class ColliderProxy {
public:
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    ColliderShape built;
};

namespace {

// Casts without a finite length still need an end point.
constexpr float kFarthestCast = 100000.0f;

Collider* ColliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }

bool OnMask(const Collider& collider, int layerMask) {
    return ((static_cast<unsigned>(layerMask) >> collider.gameObject().layer()) & 1u) != 0;
}

bool Accepts(const btBroadphaseProxy* proxy, int layerMask) {
    const Collider* collider = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return collider && OnMask(*collider, layerMask);
}

/// Gathers the distinct colliders that touch the probe into the caller's buffer.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject* probe, Collider** results, int maxResults, int layerMask)
        : probe_(probe), results_(results), maxResults_(maxResults), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, layerMask_); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The library reports near misses inside its contact margin with a positive distance; those do not
        // touch (a sphere of radius 0.5 at 0.52 from a box face comes back at 0.02).
        if (point.getDistance() > 0) return 0;
        const btCollisionObject* other = a->getCollisionObject() == probe_ ? b->getCollisionObject()
                                                                           : a->getCollisionObject();
        Store(ColliderOf(other));
        return 0;
    }

    int count() const { return count_; }

private:
    void Store(Collider* collider) {
        if (count_ >= maxResults_) return;
        if (std::find(results_, results_ + count_, collider) != results_ + count_) return;
        results_[count_++] = collider;
    }

    const btCollisionObject* probe_;
    Collider** results_;
    int maxResults_;
    int layerMask_;
    int count_ = 0;
};

/// Tells whether two objects touch (distance 0 or less).
class TouchTest final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
    bool touching = false;
};

/// Nearest sweep hit on the mask, skipping colliders that the sphere overlaps where it starts.
class SweepCollector final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCollector(const btVector3& from, const btVector3& to, int layerMask, btCollisionWorld& world,
                   btCollisionObject& start)
        : ClosestConvexResultCallback(from, to), layerMask_(layerMask), world_(world), start_(start) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Accepts(proxy, layerMask_)) return false;
        TouchTest test;
        world_.contactPairTest(&start_, static_cast<btCollisionObject*>(proxy->m_clientObject), test);
        return !test.touching;
    }

private:
    int layerMask_;
    btCollisionWorld& world_;
    btCollisionObject& start_;
};

class RayCollector final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCollector(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, layerMask_); }

private:
    int layerMask_;
};

/// The unit direction and the finite length of a cast; false when there is nothing to cast.
bool CastSpan(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    const float norm = glm::length(direction);
    if (!(norm > 1e-8f) || !(maxDistance > 0)) return false;
    unit = direction / norm;
    length = std::min(maxDistance, kFarthestCast);
    return true;
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl() {
        // The query world never asks for pairs, so none are tracked, and moving a collider costs no pair search.
        broadphase.m_deferedcollide = true;
    }

    int Overlap(btConvexShape& shape, const btTransform& pose, Collider** results, int maxResults, int layerMask) {
        if (!results || maxResults <= 0) return 0;
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);
        OverlapCollector collector(&probe, results, maxResults, layerMask);
        world.contactTest(&probe, collector);
        return collector.count();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

ColliderProxy* PhysicsWorld::Add(Collider& collider, const ColliderShape& shape) {
    auto* proxy = new ColliderProxy();
    proxy->shape = BuildBulletShape(shape);
    proxy->built = shape;
    proxy->object.setCollisionShape(proxy->shape.get());
    proxy->object.setWorldTransform(PoseOf(shape));
    proxy->object.setUserPointer(&collider);
    impl_->world.addCollisionObject(&proxy->object);
    return proxy;
}

void PhysicsWorld::Move(ColliderProxy& proxy, const ColliderShape& shape) {
    if (!shape.SameSize(proxy.built)) {
        proxy.shape = BuildBulletShape(shape);
        proxy.object.setCollisionShape(proxy.shape.get());
        proxy.built = shape;
    }
    proxy.object.setWorldTransform(PoseOf(shape));
    // Without this the tree keeps the old bounds and queries miss the collider where it is now.
    impl_->world.updateSingleAabb(&proxy.object);
}

void PhysicsWorld::Remove(ColliderProxy* proxy) {
    if (!proxy) return;
    impl_->world.removeCollisionObject(&proxy->object);
    delete proxy;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Collider** results, int maxResults,
                                int layerMask) {
    btSphereShape sphere(radius);
    return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), results, maxResults,
                          layerMask);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             Collider** results, int maxResults, int layerMask) {
    btBoxShape box(ToBullet(glm::abs(halfExtents)));
    const btTransform pose(ToBullet(glm::normalize(orientation)), ToBullet(center));
    return impl_->Overlap(box, pose, results, maxResults, layerMask);
}

int PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius, Collider** results,
                                 int maxResults, int layerMask) {
    const Vector3 axis = point1 - point0;
    const float length = glm::length(axis);
    if (length < 1e-6f) return OverlapSphere(point0, radius, results, maxResults, layerMask);
    // The library's capsule lies along y.
    btCapsuleShape capsule(radius, length);
    const Quaternion turn = glm::rotation(Vector3(0, 1, 0), axis / length);
    const btTransform pose(ToBullet(turn), ToBullet((point0 + point1) * 0.5f));
    return impl_->Overlap(capsule, pose, results, maxResults, layerMask);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int layerMask, RaycastHit& hit) {
    Vector3 unit;
    float length = 0;
    if (!CastSpan(direction, maxDistance, unit, length)) return false;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
    btCollisionObject start;
    start.setCollisionShape(&sphere);
    start.setWorldTransform(from);
    SweepCollector collector(from.getOrigin(), to.getOrigin(), layerMask, impl_->world, start);
    impl_->world.convexSweepTest(&sphere, from, to, collector);
    if (!collector.hasHit()) return false;
    hit.point = FromBullet(collector.m_hitPointWorld);
    hit.normal = glm::normalize(FromBullet(collector.m_hitNormalWorld));
    hit.distance = collector.m_closestHitFraction * length;
    hit.collider = ColliderOf(collector.m_hitCollisionObject);
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit) {
    Vector3 unit;
    float length = 0;
    if (!CastSpan(direction, maxDistance, unit, length)) return false;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayCollector collector(from, to, layerMask);
    impl_->world.rayTest(from, to, collector);
    if (!collector.hasHit()) return false;
    hit.point = FromBullet(collector.m_hitPointWorld);
    hit.normal = glm::normalize(FromBullet(collector.m_hitNormalWorld));
    hit.distance = collector.m_closestHitFraction * length;
    hit.collider = ColliderOf(collector.m_collisionObject);
    return true;
}

void PhysicsWorld::Maintain() { impl_->broadphase.m_sets[0].optimizeIncremental(1); }

}  // namespace pelmora
