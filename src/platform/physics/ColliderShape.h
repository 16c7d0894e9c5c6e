// A collider's shape placed in the world: kind, pose and scaled sizes, without any physics-library type.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/physics/Bounds.h"

namespace pelmora {

enum class ColliderKind { Box, Sphere, Capsule };

/// What the physics world needs to place one collider: built from the collider's fields, its object's
/// world pose and lossy scale. Sizes are in world units.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    Vector3 center{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.5f};  // box
    float radius = 0.5f;        // sphere, capsule
    float halfHeight = 0.0f;    // capsule: half the distance between the centres of its end spheres
    int axis = 1;               // capsule: 0 x, 1 y, 2 z of the object

    /// The world-aligned box that encloses the shape.
    Bounds bounds() const;
    /// Signed distance in world units from the point to the surface (0 or less inside).
    float DistanceTo(const Vector3& point) const;
    /// The point of the shape (surface or inside) nearest to the given point.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Distance a sphere travels from origin along the unit direction before it meets the shape, if it does
    /// within maxDistance. The sphere must start clear of the shape.
    bool SweepSphere(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                     float& distance) const;
    /// Box shapes only: where a ray from origin along the unit direction enters the box, if it does within
    /// maxDistance, and the outward normal there (at an edge or corner, the mean of the faces met). A ray
    /// that starts inside or on the box does not hit it.
    bool RaycastBox(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                    Vector3& normal) const;
    /// True when the sizes (not the pose) equal the other's, so a built shape can be kept.
    bool SameSize(const ColliderShape& other) const;
    /// True when every field (pose and sizes) has the same bits as the other's.
    bool SamePlacement(const ColliderShape& other) const;
};

}  // namespace pelmora
