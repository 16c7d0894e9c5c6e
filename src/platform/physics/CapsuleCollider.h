// A capsule collider: a cylinder with rounded ends along one of the object's axes.
#pragma once

#include "platform/physics/Collider.h"

namespace pelmora {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderKind::Capsule) {}
    /// Radius in local units (default 0.5), scaled by the larger of the two cross axes of the scale.
    float radius() const { return radius_; }
    void SetRadius(float value);
    /// Full length including both rounded ends, in local units (default 2); never shorter than 2 radii.
    float height() const { return height_; }
    void SetHeight(float value);
    /// Axis of the capsule: 0 x, 1 y (default), 2 z of the object.
    int direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    void FillSizes(ColliderShape& shape, const Vector3& absScale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace pelmora
