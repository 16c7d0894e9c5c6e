// World-aligned bounds and size comparison of a placed collider shape.
#include "platform/physics/ColliderShape.h"

namespace pelmora {

Bounds ColliderShape::bounds() const {
    const glm::mat3 r = glm::mat3_cast(rotation);
    Vector3 extents(0.0f);
    switch (kind) {
    case ColliderKind::Box:
        // Each world axis gathers the projections of the three rotated half axes.
        for (int column = 0; column < 3; ++column) extents += glm::abs(r[column]) * halfExtents[column];
        break;
    case ColliderKind::Sphere:
        extents = Vector3(radius);
        break;
    case ColliderKind::Capsule:
        extents = glm::abs(r[axis]) * halfHeight + Vector3(radius);
        break;
    }
    return Bounds{center, extents};
}

bool ColliderShape::SameSize(const ColliderShape& other) const {
    return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
           halfHeight == other.halfHeight && axis == other.axis;
}

}  // namespace pelmora
