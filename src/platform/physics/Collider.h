// Base of the box, sphere and capsule colliders: a shape on its object's layer that physics queries find.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace pelmora {

class ColliderProxy;
class Rigidbody;

/// A collider is in the physics world while it is enabled, its object is active in the hierarchy and it
/// has not been removed. It follows its transform (and every ancestor's) without manual syncing; the
/// object's layer, read at query time, decides which layer masks see it.
class Collider : public Component {
  public:
    /// Trigger colliders are still found by every query. A pair of touching colliders sends trigger
    /// messages when one of them is a trigger and one is on a rigid body (see TriggerContacts).
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    /// Offset of the shape's centre in the object's local space (scaled with the object).
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    /// The rigid body on this object or its nearest ancestor; null when none.
    Rigidbody* attachedRigidbody() const;
    /// World-aligned box around the shape where it is now.
    Bounds bounds() const { return worldShape().bounds(); }
    /// The shape placed in the world: pose, lossy scale and centre applied.
    ColliderShape worldShape() const;

  protected:
    explicit Collider(ColliderKind kind) : kind_(kind) {}
    void OnEnable() override;
    void OnDisable() override;
    /// Tells the physics world that a size changed, so it rebuilds the shape before the next query.
    void ShapeChanged();
    /// Fills the scaled sizes of the shape; absScale is the object's lossy scale, made positive.
    virtual void FillSizes(ColliderShape& shape, const Vector3& absScale) const = 0;

  private:
    friend class Physics;
    friend class TriggerContacts;

    ColliderKind kind_;
    Vector3 center_{0.0f};
    bool isTrigger_ = false;
    ColliderProxy* proxy_ = nullptr;  // the world's object, set while in the world
};

}  // namespace pelmora
