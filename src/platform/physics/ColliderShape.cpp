// World-aligned bounds and size comparison of a placed collider shape.
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

namespace {

Vector3 AxisOf(const Quaternion& rotation, int axis) {
    Vector3 unit(0.0f);
    unit[axis] = 1.0f;
    return rotation * unit;
}

Vector3 SegmentClosest(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t =
        lengthSquared > 0 ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Outside, the positive parts of q give the distance; inside, the least negative one gives the
// depth. For half extents of 1, the point (3, 0, 0) yields 2 and (0.5, 0, 0) yields -0.5.
float BoxDistance(const Vector3& local, const Vector3& halfExtents) {
    const Vector3 q = glm::abs(local) - halfExtents;
    const float outside = glm::length(glm::max(q, Vector3(0.0f)));
    const float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
    return outside + inside;
}

// Infinity lets std::min combine several candidates without a separate hit flag.
constexpr float kNoHit = std::numeric_limits<float>::infinity();

// Entry distance of a ray (unit direction) into a sphere, or kNoHit.
float RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius) {
    const Vector3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    // The start is outside the sphere and the ray points away from it, so both crossings would lie
    // behind.
    if (c > 0 && b > 0) return kNoHit;
    const float disc = b * b - c;
    // A start inside the sphere makes the nearer crossing negative, and the clamp reports it as
    // distance 0.
    return disc < 0 ? kNoHit : std::max(-b - std::sqrt(disc), 0.0f);
}

// Entry distance of a ray into the capsule around the segment a-b, or kNoHit.
float RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b,
                 float radius) {
    float best = std::min(RaySphere(origin, direction, a, radius), RaySphere(origin, direction, b, radius));
    const Vector3 ab = b - a;
    const float abab = glm::dot(ab, ab);
    if (abab <= 0) return best;
    // The side: the ray against the infinite cylinder, kept where it lies between the ends.
    const Vector3 d = direction - ab * (glm::dot(direction, ab) / abab);
    const Vector3 m = (origin - a) - ab * (glm::dot(origin - a, ab) / abab);
    const float qa = glm::dot(d, d);
    const float qb = glm::dot(d, m);
    const float disc = qb * qb - qa * (glm::dot(m, m) - radius * radius);
    if (qa > 1e-12f && disc >= 0) {
        const float t = std::max((-qb - std::sqrt(disc)) / qa, 0.0f);
        const float s = glm::dot(origin + direction * t - a, ab) / abab;
        if (s >= 0 && s <= 1) best = std::min(best, t);
    }
    return best;
}

// Entry distance of a ray into the box of the half extents around the origin of its own space, or kNoHit.
float RayBox(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents) {
    // Starting at 0 ignores crossings behind the origin, and a ray that begins inside the box
    // returns 0.
    float enter = 0.0f;
    float leave = kNoHit;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < 1e-12f) {
            // A ray parallel to this pair of faces never crosses them, so it misses unless it
            // already runs between them.
            if (std::abs(origin[i]) > halfExtents[i]) return kNoHit;
            continue;
        }
        float t0 = (-halfExtents[i] - origin[i]) / direction[i];
        float t1 = (halfExtents[i] - origin[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The ray has left one pair of faces before entering another, or the box lies behind it.
        if (enter > leave) return kNoHit;
    }
    return enter;
}

// A box grown by a radius is the union of three boxes grown along one axis each and the twelve edge capsules.
float RayRoundedBox(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents,
                    float radius) {
    float best = kNoHit;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 grown = halfExtents;
        grown[axis] += radius;
        best = std::min(best, RayBox(origin, direction, grown));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 a(0.0f);
            a[u] = (corner & 1) ? halfExtents[u] : -halfExtents[u];
            a[v] = (corner & 2) ? halfExtents[v] : -halfExtents[v];
            Vector3 b = a;
            a[axis] = -halfExtents[axis];
            b[axis] = halfExtents[axis];
            best = std::min(best, RayCapsule(origin, direction, a, b, radius));
        }
    }
    return best;
}

}  // namespace

Vector3 ColliderShape::ClosestPoint(const Vector3& point) const {
    switch (kind) {
        case ColliderKind::Box: {
            const Vector3 local = glm::inverse(rotation) * (point - center);
            return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
        }
        case ColliderKind::Sphere:
        case ColliderKind::Capsule: {
            const Vector3 half =
                kind == ColliderKind::Capsule ? AxisOf(rotation, axis) * halfHeight : Vector3(0.0f);
            const Vector3 core = SegmentClosest(point, center - half, center + half);
            const Vector3 offset = point - core;
            const float length = glm::length(offset);
            return length <= radius ? point : core + offset * (radius / length);
        }
    }
    return center;
}

bool ColliderShape::SweepSphere(const Vector3& origin, float sweepRadius, const Vector3& direction,
                                float maxDistance, float& distance) const {
    // A cheap test against the enclosing sphere first: most candidates of a long cast end here.
    const float enclosing = kind == ColliderKind::Box ? glm::length(halfExtents) : radius + halfHeight;
    if (!(RaySphere(origin, direction, center, enclosing + sweepRadius) <= maxDistance)) return false;
    float t = kNoHit;
    switch (kind) {
        case ColliderKind::Box: {
            const Quaternion inverse = glm::inverse(rotation);
            t = RayRoundedBox(inverse * (origin - center), inverse * direction, halfExtents, sweepRadius);
            break;
        }
        case ColliderKind::Sphere:
            t = RaySphere(origin, direction, center, radius + sweepRadius);
            break;
        case ColliderKind::Capsule: {
            const Vector3 half = AxisOf(rotation, axis) * halfHeight;
            t = RayCapsule(origin, direction, center - half, center + half, radius + sweepRadius);
            break;
        }
    }
    if (!(t <= maxDistance)) return false;
    distance = t;
    return true;
}

bool ColliderShape::RaycastBox(const Vector3& origin, const Vector3& direction, float maxDistance,
                               float& distance, Vector3& normal) const {
    const Quaternion inverse = glm::inverse(rotation);
    const Vector3 local = inverse * (origin - center);
    const Vector3 along = inverse * direction;
    // Slabs: the ray enters the box at the last of its entries into the three slabs.
    float enter = -kNoHit;
    float leave = kNoHit;
    Vector3 faces(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (along[i] == 0.0f) {
            if (std::abs(local[i]) > halfExtents[i]) return false;
            continue;
        }
        const float outward = along[i] > 0 ? -1.0f : 1.0f;
        const float entry = (outward * halfExtents[i] - local[i]) / along[i];
        const float exitAt = (-outward * halfExtents[i] - local[i]) / along[i];
        if (entry > enter) {
            enter = entry;
            faces = Vector3(0.0f);
        }
        if (entry == enter) faces[i] = outward;
        leave = std::min(leave, exitAt);
    }
    if (!(enter > 0.0f) || enter > leave || enter > maxDistance) return false;
    distance = enter;
    normal = rotation * glm::normalize(faces);
    return true;
}

float ColliderShape::DistanceTo(const Vector3& point) const {
    switch (kind) {
        case ColliderKind::Box:
            return BoxDistance(glm::inverse(rotation) * (point - center), halfExtents);
        case ColliderKind::Sphere:
            return glm::length(point - center) - radius;
        case ColliderKind::Capsule: {
            const Vector3 half = AxisOf(rotation, axis) * halfHeight;
            return glm::length(point - SegmentClosest(point, center - half, center + half)) - radius;
        }
    }
    return 0.0f;
}

// Compares exactly and includes fields the kind does not use.
bool ColliderShape::SameSize(const ColliderShape& other) const {
    return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
           halfHeight == other.halfHeight && axis == other.axis;
}

bool ColliderShape::SamePlacement(const ColliderShape& other) const {
    // Bit for bit, so that skipping a placement leaves exactly what placing again would have left.
    static_assert(sizeof(ColliderShape) == sizeof(ColliderKind) + 12 * sizeof(float) + sizeof(int),
                  "no padding between the fields");
    return std::memcmp(this, &other, sizeof(ColliderShape)) == 0;
}

}  // namespace pelmora
