// A sphere collider around the collider's centre.
#pragma once

#include "platform/physics/Collider.h"

namespace pelmora {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(ColliderKind::Sphere) {}
    /// Radius in the object's local units (default 0.5), scaled by the largest axis of the object's scale.
    float radius() const { return radius_; }
    void SetRadius(float value);

  protected:
    void FillSizes(ColliderShape& shape, const Vector3& absScale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace pelmora
