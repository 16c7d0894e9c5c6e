// A box collider: a box of the given size around the collider's centre, turned with its object.
#pragma once

#include "platform/physics/Collider.h"

namespace pelmora {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(ColliderKind::Box) {}
    /// Full edge lengths in the object's local units (default 1 x 1 x 1).
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value);

  protected:
    void FillSizes(ColliderShape& shape, const Vector3& absScale) const override;

  private:
    Vector3 size_{1.0f};
};

}  // namespace pelmora
