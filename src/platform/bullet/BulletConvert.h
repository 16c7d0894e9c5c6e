// Conversions between the engine's maths types and the physics library's, and shape building.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/physics/ColliderShape.h"

#include <memory>

// Only declared here: the library's headers stay inside the backend's sources.
class btConvexShape;
class btQuaternion;
class btTransform;
class btVector3;

namespace pelmora {

btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);
/// The pose of a placed shape: its rotation about its centre.
btTransform PoseOf(const ColliderShape& shape);
/// A new library shape of the placed shape's kind and sizes (its pose is not part of it).
std::unique_ptr<btConvexShape> BuildBulletShape(const ColliderShape& shape);

}  // namespace pelmora
