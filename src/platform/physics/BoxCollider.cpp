// Box collider sizes.
#include "platform/physics/BoxCollider.h"

namespace pelmora {

// Sizes are kept non-negative and halved into world half extents: edge 2 at scale 3 gives 3.
void BoxCollider::SetSize(const Vector3& value) {
    size_ = glm::abs(value);
    ShapeChanged();
}

void BoxCollider::FillSizes(ColliderShape& shape, const Vector3& absScale) const {
    shape.halfExtents = size_ * absScale * 0.5f;
}

}  // namespace pelmora
