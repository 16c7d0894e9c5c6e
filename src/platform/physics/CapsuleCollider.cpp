// Capsule collider sizes.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace pelmora {

// Keeps the capsule's sizes non-negative and its axis within 0 to 2, reports each change through
// ShapeChanged, and turns the fields into world sizes on request.
void CapsuleCollider::SetRadius(float value) {
    radius_ = std::abs(value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = std::abs(value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    assert(axis >= 0 && axis <= 2 && "CapsuleCollider direction is 0 (x), 1 (y) or 2 (z)");
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::FillSizes(ColliderShape& shape, const Vector3& absScale) const {
    const float crossScale = std::max(absScale[(direction_ + 1) % 3], absScale[(direction_ + 2) % 3]);
    shape.axis = direction_;
    shape.radius = radius_ * crossScale;
    // At scale 1, radius 0.5 and height 2 give halfHeight 0.5; height 0.5 is raised to 1, leaving
    // halfHeight 0, a sphere.
    const float length = std::max(height_ * absScale[direction_], 2.0f * shape.radius);
    shape.halfHeight = length * 0.5f - shape.radius;
}

}  // namespace pelmora
