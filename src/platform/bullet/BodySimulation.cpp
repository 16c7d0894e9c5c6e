// Rigid bodies on the physics library's dynamics world.
#include "platform/bullet/BodySimulation.h"

#include "platform/core/Transform.h"
#include "platform/bullet/BulletConvert.h"
#include "platform/bullet/SharedCollisionConfiguration.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace pelmora {

/// The library's body for one Rigidbody, with the shape that gives its inertia.
class BodyProxy {
  public:
    // Declared before body so that it is destroyed after it: the body keeps a plain pointer to the
    // shape.
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btRigidBody> body;
    // The mass the library body has now; 0 matches the mass it is constructed with in Add.
    float appliedMass = 0;
};

namespace {

// Per-second drag as the library's damping: v is scaled by (1 - damping)^dt, so this gives e^(-drag dt).
btScalar DampingOf(float drag) {
    return btScalar(1) - std::exp(-drag);
}

// Recomputes the inertia only when the mass differs from the last one applied. The shape is fixed
// after Add, so the mass is the only input that can change.
void ApplyMass(BodyProxy& proxy, float mass) {
    if (proxy.appliedMass == mass) return;
    btVector3 inertia(0, 0, 0);
    proxy.shape->calculateLocalInertia(mass, inertia);
    proxy.body->setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; the world-space tensor that torques use has to
    // be refreshed from it.
    proxy.body->updateInertiaTensor();
    proxy.appliedMass = mass;
}

// Changes the kinematic bit alone and keeps the body's other collision flags.
void SetKinematic(btRigidBody& body, bool kinematic) {
    const int flags = body.getCollisionFlags();
    body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                     : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
}

}  // namespace

struct BodySimulation::Impl {
    Impl() { world.setGravity(btVector3(0, -9.81f, 0)); }

    btCollisionDispatcher dispatcher{&SharedCollisionConfiguration::Get()};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared last so that it is destroyed first, while the dispatcher, broadphase and solver it
    // points to still exist.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &SharedCollisionConfiguration::Get()};

    static void Push(Rigidbody& rb, btRigidBody& body, const btVector3& gravity, float dt);
    static void Pull(Rigidbody& rb, const btRigidBody& body);
};

void BodySimulation::Impl::Push(Rigidbody& rb, btRigidBody& body, const btVector3& gravity, float dt) {
    SetKinematic(body, rb.isKinematic());
    body.setGravity(rb.useGravity() ? gravity : btVector3(0, 0, 0));
    body.setDamping(0, DampingOf(rb.angularDrag()));
    if (!rb.isKinematic()) {
        body.setLinearVelocity(ToBullet(rb.velocity()));
        body.setAngularVelocity(ToBullet(rb.angularVelocity() + rb.angularAcceleration_ * dt));
        body.applyCentralForce(ToBullet(rb.force_));
        body.applyCentralImpulse(ToBullet(rb.impulse_));
        body.applyTorque(ToBullet(rb.torque_));
        body.applyTorqueImpulse(ToBullet(rb.torqueImpulse_));
    }
    // Forces act in one step only; a kinematic body drops them.
    rb.force_ = rb.impulse_ = rb.torque_ = rb.torqueImpulse_ = rb.angularAcceleration_ = Vector3(0.0f);
}

void BodySimulation::Impl::Pull(Rigidbody& rb, const btRigidBody& body) {
    // Saved before the new pose overwrites it, so the two fields span exactly the last step.
    rb.previousPosition_ = rb.position_;
    rb.previousRotation_ = rb.rotation_;
    rb.position_ = FromBullet(body.getWorldTransform().getOrigin());
    rb.rotation_ = glm::normalize(FromBullet(body.getWorldTransform().getRotation()));
    // A kinematic body keeps the velocities held by its Rigidbody; only its pose is read back.
    if (rb.isKinematic()) return;
    rb.velocity_ = FromBullet(body.getLinearVelocity());
    rb.angularVelocity_ = FromBullet(body.getAngularVelocity());
}

BodySimulation::BodySimulation() : impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
BodySimulation::~BodySimulation() = default;

BodyProxy* BodySimulation::Add(Rigidbody& rb, const ColliderShape* massShape) {
    auto* proxy = new BodyProxy();
    ColliderShape fallback;
    fallback.kind = ColliderKind::Sphere;
    // Without a mass shape, a sphere of the default radius supplies the inertia.
    proxy->shape = BuildBulletShape(massShape ? *massShape : fallback);
    const Transform& t = rb.transform();
    // Built with mass 0 and no motion state: ApplyMass sets the real mass below, and Pull reads
    // the pose straight from the body.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, proxy->shape.get());
    info.m_startWorldTransform = btTransform(ToBullet(t.rotation()), ToBullet(t.position()));
    proxy->body = std::make_unique<btRigidBody>(info);
    ApplyMass(*proxy, rb.mass());
    // A sleeping body would not respond to velocities set on it, so it is kept awake.
    proxy->body->setActivationState(DISABLE_DEACTIVATION);
    // Gravity is set per body at every step from its own switch.
    proxy->body->setFlags(proxy->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Group and mask 0: the body only moves and is never paired with anything.
    impl_->world.addRigidBody(proxy->body.get(), 0, 0);
    rb.position_ = rb.previousPosition_ = t.position();
    rb.rotation_ = rb.previousRotation_ = t.rotation();
    return proxy;
}

// Null is ignored. The world lets go of the body before it is freed, and the proxy pointer is
// invalid afterwards.
void BodySimulation::Remove(BodyProxy* proxy) {
    if (!proxy) return;
    impl_->world.removeRigidBody(proxy->body.get());
    delete proxy;
}

void BodySimulation::Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation) {
    rb.proxy_->body->setCenterOfMassTransform(btTransform(ToBullet(rotation), ToBullet(position)));
    // Both poses are set, so the jump does not appear as movement between the previous and the
    // current one.
    rb.position_ = rb.previousPosition_ = position;
    rb.rotation_ = rb.previousRotation_ = rotation;
}

Vector3 BodySimulation::gravity() const {
    return FromBullet(impl_->world.getGravity());
}

void BodySimulation::SetGravity(const Vector3& value) {
    impl_->world.setGravity(ToBullet(value));
}

void BodySimulation::Step(float dt, const std::vector<Rigidbody*>& bodies) {
    const btVector3 gravity = impl_->world.getGravity();
    for (Rigidbody* rb : bodies) {
        // Mass comes before Push, since the library uses the current mass to turn gravity into a
        // force and impulses into velocity.
        ApplyMass(*rb->proxy_, rb->mass());
        Impl::Push(*rb, *rb->proxy_->body, gravity, dt);
    }
    // No substeps: the engine's fixed step is the step.
    impl_->world.stepSimulation(dt, 0, dt);
    // Read back only after the single world step, which moves all bodies together. Each listed
    // body needs a proxy from Add.
    for (Rigidbody* rb : bodies) Impl::Pull(*rb, *rb->proxy_->body);
}

}  // namespace pelmora
