// The query world on the physics library: broadphase tree, contact tests, sweeps and rays.
#include "platform/bullet/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/bullet/BulletConvert.h"
#include "platform/bullet/SharedCollisionConfiguration.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtx/quaternion.hpp>

namespace pelmora {

/// The library's object for one collider, and where and how big it was placed last.
class ColliderProxy {
  public:
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    ColliderShape placed;
    Collider* collider = nullptr;
    int pendingIndex = -1;  // its place in the batch waiting for the tree, or -1 once in the tree
};

namespace {

// Casts without a finite length still need an end point.
constexpr float kFarthestCast = 100000.0f;

const ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) {
    return static_cast<const ColliderProxy*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<const ColliderProxy*>(object->getUserPointer())->collider;
}

bool OnMask(const Collider& collider, int layerMask) {
    return ((static_cast<unsigned>(layerMask) >> collider.gameObject().layer()) & 1u) != 0;
}

bool Accepts(const btBroadphaseProxy* proxy, int layerMask) {
    return OnMask(*ProxyOf(proxy)->collider, layerMask);
}

/// Keeps a collider once in the caller's buffer while there is room; returns the new count.
int Store(Collider* collider, Collider** results, int count, int maxResults) {
    if (count >= maxResults || std::find(results, results + count, collider) != results + count) return count;
    results[count] = collider;
    return count + 1;
}

/// Sphere overlaps are exact distance tests on the tree's candidates: cheaper than the library's contact
/// pipeline and free of its margins.
class SphereCollector final : public btBroadphaseAabbCallback {
  public:
    SphereCollector(const Vector3& center, float radius, Collider** results, int maxResults, int layerMask)
        : center_(center),
          radius_(radius),
          results_(results),
          maxResults_(maxResults),
          layerMask_(layerMask) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderProxy& candidate = *ProxyOf(proxy);
        if (OnMask(*candidate.collider, layerMask_) && candidate.placed.DistanceTo(center_) <= radius_) {
            count_ = Store(candidate.collider, results_, count_, maxResults_);
        }
        return true;
    }

    int count() const { return count_; }

  private:
    Vector3 center_;
    float radius_;
    Collider** results_;
    int maxResults_;
    int layerMask_;
    int count_ = 0;
};

/// Whether the tree holds any collider on the mask whose bounds meet the box: without one, an overlap
/// has nothing for the library's contact pipeline to test.
class MaskCandidates final : public btBroadphaseAabbCallback {
  public:
    explicit MaskCandidates(int layerMask) : layerMask_(layerMask) {}

    bool process(const btBroadphaseProxy* proxy) override {
        any_ = any_ || Accepts(proxy, layerMask_);
        return true;
    }

    bool any() const { return any_; }

  private:
    int layerMask_;
    bool any_ = false;
};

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
        const btCollisionObject* other =
            a->getCollisionObject() == probe_ ? b->getCollisionObject() : a->getCollisionObject();
        count_ = Store(ColliderOf(other), results_, count_, maxResults_);
        return 0;
    }

    int count() const { return count_; }

  private:
    const btCollisionObject* probe_;
    Collider** results_;
    int maxResults_;
    int layerMask_;
    int count_ = 0;
};

/// Walks the tree's candidates along a cast of the unit direction and the finite length.
class CastWalk : public btBroadphaseRayCallback {
  protected:
    CastWalk(const Vector3& unit, float length) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = unit[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1 : 0;
        }
        m_lambda_max = length;
    }
};

/// Nearest sweep hit on the mask among the tree's candidates along the path, by exact sweeps of the
/// sphere; colliders that the sphere overlaps where it starts are skipped.
class SweepCollector final : public CastWalk {
  public:
    SweepCollector(const Vector3& origin, float radius, const Vector3& unit, float length, int layerMask)
        : CastWalk(unit, length),
          origin_(origin),
          radius_(radius),
          unit_(unit),
          best_(length),
          layerMask_(layerMask) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderProxy& candidate = *ProxyOf(proxy);
        if (!OnMask(*candidate.collider, layerMask_)) return true;
        const ColliderShape& shape = candidate.placed;
        float distance = 0;
        if (shape.DistanceTo(origin_) > radius_ &&
            shape.SweepSphere(origin_, radius_, unit_, best_, distance)) {
            best_ = distance;
            hit_ = &candidate;
        }
        return true;
    }

    bool Fill(RaycastHit& hit) const {
        if (!hit_) return false;
        const Vector3 centre = origin_ + unit_ * best_;
        hit.point = hit_->placed.ClosestPoint(centre);
        const Vector3 away = centre - hit.point;
        hit.normal = glm::dot(away, away) > 1e-12f ? glm::normalize(away) : -unit_;
        hit.distance = best_;
        hit.collider = hit_->collider;
        return true;
    }

  private:
    Vector3 origin_;
    float radius_;
    Vector3 unit_;
    float best_;
    int layerMask_;
    const ColliderProxy* hit_ = nullptr;
};

/// Nearest ray hit on the mask among the tree's candidates, in the order the library's own ray test walks
/// them. Boxes take the exact slab test, several times cheaper than the library's iterative cast and as
/// close to it as its rounding; rounded shapes keep the library's answer, which the slab test cannot match.
class RayCollector final : public CastWalk {
  public:
    RayCollector(const Vector3& origin, const Vector3& unit, float length, int layerMask)
        : CastWalk(unit, length),
          origin_(origin),
          unit_(unit),
          length_(length),
          best_(length),
          layerMask_(layerMask),
          from_(btTransform::getIdentity()),
          to_(btTransform::getIdentity()),
          library_(ToBullet(origin), ToBullet(origin + unit * length)) {
        from_.setOrigin(library_.m_rayFromWorld);
        to_.setOrigin(library_.m_rayToWorld);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderProxy& candidate = *ProxyOf(proxy);
        if (!OnMask(*candidate.collider, layerMask_)) return true;
        if (candidate.placed.kind == ColliderKind::Box) {
            TestBox(candidate);
        } else {
            TestWithLibrary(candidate);
        }
        return true;
    }

    bool Fill(RaycastHit& hit) const {
        if (!hit_) return false;
        hit = RaycastHit{point_, normal_, best_, hit_->collider};
        return true;
    }

  private:
    void TestBox(const ColliderProxy& candidate) {
        float distance = 0;
        Vector3 normal;
        if (!candidate.placed.RaycastBox(origin_, unit_, best_, distance, normal) || !(distance < best_))
            return;
        Keep(candidate, distance, origin_ + unit_ * distance, normal);
    }

    void TestWithLibrary(const ColliderProxy& candidate) {
        library_.m_collisionObject = nullptr;
        library_.m_closestHitFraction = best_ / length_;
        // The library's signature asks for a mutable object; the ray test only reads it.
        auto* object = const_cast<btCollisionObject*>(&candidate.object);
        btCollisionWorld::rayTestSingle(from_, to_, object, object->getCollisionShape(),
                                        object->getWorldTransform(), library_);
        if (library_.m_collisionObject != object) return;
        Keep(candidate, library_.m_closestHitFraction * length_, FromBullet(library_.m_hitPointWorld),
             glm::normalize(FromBullet(library_.m_hitNormalWorld)));
    }

    void Keep(const ColliderProxy& candidate, float distance, const Vector3& point, const Vector3& normal) {
        best_ = distance;
        point_ = point;
        normal_ = normal;
        hit_ = &candidate;
    }

    Vector3 origin_;
    Vector3 unit_;
    float length_;
    float best_;
    int layerMask_;
    btTransform from_;
    btTransform to_;
    btCollisionWorld::ClosestRayResultCallback library_;
    Vector3 point_{0.0f};
    Vector3 normal_{0.0f};
    const ColliderProxy* hit_ = nullptr;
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
        // The query world never asks for pairs, so none are tracked, and moving a collider costs no pair
        // search.
        broadphase.m_deferedcollide = true;
    }

    int Overlap(btConvexShape& shape, const btTransform& pose, Collider** results, int maxResults,
                int layerMask) {
        if (!results || maxResults <= 0) return 0;
        InsertPending();
        // The same bounds the contact test searches the tree with; most probes find nothing on their mask.
        btVector3 low;
        btVector3 high;
        shape.getAabb(pose, low, high);
        MaskCandidates candidates(layerMask);
        broadphase.aabbTest(low, high, candidates);
        if (!candidates.any()) return 0;
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);
        OverlapCollector collector(&probe, results, maxResults, layerMask);
        world.contactTest(&probe, collector);
        return collector.count();
    }

    /// Puts the colliders added since the last query or step into the tree. Inserted in the order of
    /// creation, a level built along the road makes each new leaf the neighbour of the previous one: the
    /// tree grows into a chain that every later insertion and query walks. In a scrambled order the tree
    /// stays balanced whatever the order of creation (a fixed seed keeps runs alike).
    void InsertPending() {
        if (pending.empty()) return;
        for (size_t i = pending.size() - 1; i > 0; --i) std::swap(pending[i], pending[scramble() % (i + 1)]);
        for (ColliderProxy* proxy : pending) {
            proxy->pendingIndex = -1;
            world.addCollisionObject(&proxy->object);
        }
        pending.clear();
    }

    void DropPending(ColliderProxy& proxy) {
        ColliderProxy* last = pending.back();
        pending[static_cast<size_t>(proxy.pendingIndex)] = last;
        last->pendingIndex = proxy.pendingIndex;
        pending.pop_back();
        proxy.pendingIndex = -1;
    }

    std::vector<ColliderProxy*> pending;  // added but not yet in the tree
    std::minstd_rand scramble{12345};
    btCollisionDispatcher dispatcher{&SharedCollisionConfiguration::Get()};
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &SharedCollisionConfiguration::Get()};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

ColliderProxy* PhysicsWorld::Add(Collider& collider, const ColliderShape& shape) {
    auto* proxy = new ColliderProxy();
    proxy->shape = BuildBulletShape(shape);
    proxy->placed = shape;
    proxy->collider = &collider;
    proxy->object.setCollisionShape(proxy->shape.get());
    proxy->object.setWorldTransform(PoseOf(shape));
    proxy->object.setUserPointer(proxy);
    proxy->pendingIndex = static_cast<int>(impl_->pending.size());
    impl_->pending.push_back(proxy);
    return proxy;
}

void PhysicsWorld::Move(ColliderProxy& proxy, const ColliderShape& shape) {
    // A transform reported moved may end where it was: the tree would not change either.
    if (shape.SamePlacement(proxy.placed)) return;
    if (!shape.SameSize(proxy.placed)) {
        proxy.shape = BuildBulletShape(shape);
        proxy.object.setCollisionShape(proxy.shape.get());
    }
    proxy.placed = shape;
    proxy.object.setWorldTransform(PoseOf(shape));
    // Without this the tree keeps the old bounds and queries miss the collider where it is now; one still
    // waiting for the tree gets its bounds when it goes in.
    if (proxy.pendingIndex < 0) impl_->world.updateSingleAabb(&proxy.object);
}

void PhysicsWorld::Remove(ColliderProxy* proxy) {
    if (!proxy) return;
    if (proxy->pendingIndex >= 0) {
        impl_->DropPending(*proxy);
    } else {
        impl_->world.removeCollisionObject(&proxy->object);
    }
    delete proxy;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Collider** results, int maxResults,
                                int layerMask) {
    impl_->InsertPending();
    if (!results || maxResults <= 0) return 0;
    SphereCollector collector(center, radius, results, maxResults, layerMask);
    impl_->broadphase.aabbTest(ToBullet(center - Vector3(radius)), ToBullet(center + Vector3(radius)),
                               collector);
    return collector.count();
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             Collider** results, int maxResults, int layerMask) {
    btBoxShape box(ToBullet(glm::abs(halfExtents)));
    const btTransform pose(ToBullet(glm::normalize(orientation)), ToBullet(center));
    return impl_->Overlap(box, pose, results, maxResults, layerMask);
}

int PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                 Collider** results, int maxResults, int layerMask) {
    const Vector3 axis = point1 - point0;
    const float length = glm::length(axis);
    if (length < 1e-6f) return OverlapSphere(point0, radius, results, maxResults, layerMask);
    // The library's capsule lies along y.
    btCapsuleShape capsule(radius, length);
    const Quaternion turn = glm::rotation(Vector3(0, 1, 0), axis / length);
    const btTransform pose(ToBullet(turn), ToBullet((point0 + point1) * 0.5f));
    return impl_->Overlap(capsule, pose, results, maxResults, layerMask);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, RaycastHit& hit) {
    impl_->InsertPending();
    Vector3 unit;
    float length = 0;
    if (!CastSpan(direction, maxDistance, unit, length)) return false;
    SweepCollector collector(origin, radius, unit, length, layerMask);
    impl_->broadphase.rayTest(ToBullet(origin), ToBullet(origin + unit * length), collector,
                              ToBullet(Vector3(-radius)), ToBullet(Vector3(radius)));
    return collector.Fill(hit);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit) {
    impl_->InsertPending();
    Vector3 unit;
    float length = 0;
    if (!CastSpan(direction, maxDistance, unit, length)) return false;
    RayCollector collector(origin, unit, length, layerMask);
    impl_->broadphase.rayTest(ToBullet(origin), ToBullet(origin + unit * length), collector);
    return collector.Fill(hit);
}

void PhysicsWorld::Maintain() {
    impl_->InsertPending();
    impl_->broadphase.m_sets[0].optimizeIncremental(1);
}

int PhysicsWorld::Touching(ColliderProxy& proxy, Collider** results, int maxResults) {
    if (!results || maxResults <= 0) return 0;
    // The library's contact test skips the tested object itself.
    OverlapCollector collector(&proxy.object, results, maxResults, ~0);
    impl_->world.contactTest(&proxy.object, collector);
    return collector.count();
}

}  // namespace pelmora
