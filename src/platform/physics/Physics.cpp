// The physics module: keeps colliders and bodies in step with their transforms and runs the queries.
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/bullet/BodySimulation.h"
#include "platform/bullet/PhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cassert>

namespace pelmora {

// Keeps the collision world and the body simulation in step with the transforms. Registered
// components share one tracker entry per object, and a changed transform or size marks that entry
// dirty. Sync then works through the dirty entries, and runs before each query and in each physics
// step, so results reflect the current placement. A step applies requested moves, syncs,
// simulates, writes poses back to the transforms and sends trigger messages. Between steps
// OnAnimate smooths the drawn poses of interpolated bodies.
Physics::Physics(Engine& engine)
    : engine_(engine), world_(std::make_unique<PhysicsWorld>()), bodies_(std::make_unique<BodySimulation>()) {
    bodyList_.reserve(64);
}

// Defined here, where PhysicsWorld and BodySimulation are complete types, as destroying their
// unique_ptr members requires.
Physics::~Physics() = default;

Physics& Physics::Instance() {
    return Engine::Current().GetModule<Physics>();
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, Collider** results, int maxResults,
                                   int layerMask) {
    // A mask of no layers finds nothing: the probe is not run, nor the transforms synced for it.
    if (layerMask == 0) return 0;
    Physics& physics = Instance();
    physics.Sync();
    return physics.world_->OverlapSphere(position, radius, results, maxResults, layerMask);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results,
                                int maxResults, const Quaternion& orientation, int layerMask) {
    if (layerMask == 0) return 0;  // no layers, nothing found
    Physics& physics = Instance();
    physics.Sync();
    return physics.world_->OverlapBox(center, halfExtents, orientation, results, maxResults, layerMask);
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    Collider** results, int maxResults, int layerMask) {
    if (layerMask == 0) return 0;  // no layers, nothing found
    Physics& physics = Instance();
    physics.Sync();
    return physics.world_->OverlapCapsule(point0, point1, radius, results, maxResults, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
    Physics& physics = Instance();
    physics.Sync();
    return physics.world_->SphereCast(origin, radius, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    Physics& physics = Instance();
    physics.Sync();
    return physics.world_->Raycast(origin, direction, maxDistance, layerMask, hit);
}

Vector3 Physics::gravity() {
    return Instance().bodies_->gravity();
}

void Physics::SetGravity(const Vector3& value) {
    Instance().bodies_->SetGravity(value);
}

void Physics::SyncTransforms() {
    Instance().Sync();
}

void Physics::Sync() {
    if (!tracker_.hasDirty()) return;
    tracker_.TakeDirty([this](TransformTracker::Entry& entry) { SyncEntry(entry); });
}

void Physics::SyncEntry(TransformTracker::Entry& entry) {
    // Reading the world placement cleans the transform, so its next change is reported again.
    (void)entry.transform->localToWorldMatrix();
    for (Collider* collider : entry.colliders) world_->Move(*collider->proxy_, collider->worldShape());
    // Only placements from outside teleport the body; poses this module writes itself came from
    // the simulation.
    if (entry.body && entry.movedFromOutside) {
        bodies_->Teleport(*entry.body, entry.transform->position(), entry.transform->rotation());
    }
}

void Physics::Register(Collider& collider) {
    // proxy_ doubles as the membership mark, so registering twice adds nothing.
    if (collider.proxy_) return;
    TransformTracker::Entry& entry = tracker_.Acquire(collider.transform());
    entry.colliders.push_back(&collider);
    // SyncEntry dereferences proxy_ for each listed collider, so the list and the proxy must be
    // filled and cleared together.
    collider.proxy_ = world_->Add(collider, collider.worldShape());
}

void Physics::Unregister(Collider& collider) {
    if (!collider.proxy_) return;
    triggers_.Forget(collider);
    world_->Remove(collider.proxy_);
    collider.proxy_ = nullptr;
    // The entry may also serve other colliders or a body on the same object, so only this collider
    // is taken from it.
    if (TransformTracker::Entry* entry = tracker_.Find(collider.transform())) {
        std::erase(entry->colliders, &collider);
        tracker_.ReleaseIfUnused(*entry);
    }
}

// Only marks the entry; the new shape is read from the collider at the next Sync.
void Physics::MarkShapeChanged(Collider& collider) {
    if (TransformTracker::Entry* entry = tracker_.Find(collider.transform())) tracker_.MarkDirty(*entry);
}

void Physics::Register(Rigidbody& body) {
    if (body.proxy_) return;
    TransformTracker::Entry& entry = tracker_.Acquire(body.transform());
    assert(!entry.body && "one Rigidbody per object");
    entry.body = &body;
    // The first collider on the object gives the body its inertia.
    const Collider* collider = body.GetComponent<Collider>();
    const ColliderShape shape = collider ? collider->worldShape() : ColliderShape{};
    // Without a collider the simulation gets null, not the default shape above.
    body.proxy_ = bodies_->Add(body, collider ? &shape : nullptr);
    bodyList_.push_back(&body);
}

void Physics::Unregister(Rigidbody& body) {
    if (!body.proxy_) return;
    bodies_->Remove(body.proxy_);
    body.proxy_ = nullptr;
    std::erase(bodyList_, &body);
    if (TransformTracker::Entry* entry = tracker_.Find(body.transform())) {
        entry->body = nullptr;
        tracker_.ReleaseIfUnused(*entry);
    }
}

void Physics::OnComponentRemoved(Component& component) {
    // OnDisable has normally taken the component out already; this covers any other path.
    if (auto* collider = ComponentClass::Cast<Collider>(component)) {
        // Does nothing when OnDisable has already cleared the proxy, while the exit messages below
        // are sent either way.
        Unregister(*collider);
        triggers_.SendExitsNow(*collider);
    } else if (auto* body = ComponentClass::Cast<Rigidbody>(component)) {
        Unregister(*body);
    }
}

// The order matters: moves must be in the transforms before Sync carries them to the bodies, and
// the simulation must start from those placements. Without bodies the simulation is skipped, but
// colliders are still synced and the world maintained.
void Physics::OnPhysicsStep(float dt) {
    ApplyMoves();
    Sync();
    if (!bodyList_.empty()) {
        bodies_->Step(dt, bodyList_);
        WriteBackPoses();
    }
    world_->Maintain();
    SendTriggerMessages();
}

void Physics::SendTriggerMessages() {
    // With no bodies left, this still runs until triggers_ is idle, so that contacts it holds can
    // be settled.
    if (bodyList_.empty() && triggers_.idle()) return;
    Sync();  // the bodies have just moved
    triggers_.Step(bodyList_, *world_);
}

void Physics::ApplyMoves() {
    // A move is a placement from outside: the tracker reports it and Sync puts the body there.
    for (Rigidbody* body : bodyList_) {
        if (body->hasMovePosition_) body->transform().SetPosition(body->movePosition_);
        body->hasMovePosition_ = false;
    }
}

void Physics::WriteBackPoses() {
    tracker_.SetWritingBack(true);
    for (Rigidbody* body : bodyList_) {
        // Kinematic bodies are left out: they are placed through their transforms, not by the
        // simulation.
        if (!body->isKinematic()) WritePose(*body, body->position_, body->rotation_);
    }
    tracker_.SetWritingBack(false);
}

void Physics::WritePose(Rigidbody& body, const Vector3& position, const Quaternion& rotation) {
    Transform& t = body.transform();
    t.SetPositionAndRotation(position, rotation);
    // Clean again at once, so that a move by game code before the next step is reported as one.
    (void)t.localToWorldMatrix();
}

void Physics::OnAnimate() {
    if (bodyList_.empty()) return;
    const float alpha = engine_.time().fixedStepFraction();
    tracker_.SetWritingBack(true);
    for (Rigidbody* body : bodyList_) {
        if (body->isKinematic() || body->interpolation() != RigidbodyInterpolation::Interpolate) continue;
        const TransformTracker::Entry* entry = tracker_.Find(body->transform());
        if (entry && entry->movedFromOutside) continue;  // game code placed it: keep that
        WritePose(*body, glm::mix(body->previousPosition_, body->position_, alpha),
                  glm::slerp(body->previousRotation_, body->rotation_, alpha));
    }
    tracker_.SetWritingBack(false);
}

}  // namespace pelmora
