// Collider activation and placement: joins the physics world while active and enabled.
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace pelmora {

// Enabling and disabling a collider adds it to and takes it from the physics module, and size
// changes in between are passed on. The world shape is computed afresh from the transform on each
// request.
void Collider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

ColliderShape Collider::worldShape() const {
    const Transform& t = transform();
    ColliderShape shape;
    shape.kind = kind_;
    shape.center = t.TransformPoint(center_);
    shape.rotation = t.rotation();
    FillSizes(shape, glm::abs(t.lossyScale()));
    return shape;
}

void Collider::OnEnable() {
    engine().GetModule<Physics>().Register(*this);
}

void Collider::OnDisable() {
    // The module is looked up without being required, so disabling works when it is absent.
    if (Physics* physics = engine().FindModule<Physics>()) physics->Unregister(*this);
}

void Collider::ShapeChanged() {
    // Outside the world there is nothing to update: registering reads the current shape.
    if (!proxy_) return;
    if (Physics* physics = engine().FindModule<Physics>()) physics->MarkShapeChanged(*this);
}

}  // namespace pelmora
