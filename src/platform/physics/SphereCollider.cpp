// Sphere collider sizes.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

// Keeps the local radius non-negative; radius 0.5 under absolute scale (1, 3, 2) gives a shape
// radius of 1.5.
void SphereCollider::SetRadius(float value) {
    radius_ = std::abs(value);
    ShapeChanged();
}

void SphereCollider::FillSizes(ColliderShape& shape, const Vector3& absScale) const {
    shape.radius = radius_ * std::max({absScale.x, absScale.y, absScale.z});
}

}  // namespace pelmora
