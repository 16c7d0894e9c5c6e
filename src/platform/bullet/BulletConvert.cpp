// Conversions between engine and physics-library maths types, and building library shapes.
#include "platform/bullet/BulletConvert.h"

#include <btBulletCollisionCommon.h>

namespace pelmora {

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

btTransform PoseOf(const ColliderShape& shape) {
    return btTransform(ToBullet(shape.rotation), ToBullet(shape.center));
}

std::unique_ptr<btConvexShape> BuildBulletShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderKind::Box:
            return std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
        case ColliderKind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ColliderKind::Capsule: {
            const float segment = 2.0f * shape.halfHeight;
            if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, segment);
            if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, segment);
            return std::make_unique<btCapsuleShape>(shape.radius, segment);
        }
    }
    return std::make_unique<btSphereShape>(shape.radius);
}

}  // namespace pelmora
