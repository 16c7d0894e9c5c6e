// An axis-aligned box in world space: the broad extent of a collider.
#pragma once

#include "platform/math/MathTypes.h"

namespace pelmora {

/// Centre and half size, in world units.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    /// True when the point lies inside or on the box.
    bool Contains(const Vector3& point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
    }
};

}  // namespace pelmora
