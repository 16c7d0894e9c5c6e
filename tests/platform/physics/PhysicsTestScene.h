// Small headless scenes of colliders for the physics tests.
#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <string>

namespace pelmora::testing {

/// An object with one collider of the kind at the position on the layer. The default sizes are a unit
/// box, a sphere of radius 0.5 and an upright capsule of radius 0.5 and height 2:
/// each reaches 0.5 from its centre along x.
inline Collider& MakeCollider(ColliderKind kind, const Vector3& position, int layer = 0,
                              std::string name = "shape") {
    GameObject& object = GameObject::Create(std::move(name));
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    switch (kind) {
        case ColliderKind::Box:
            return object.AddComponent<BoxCollider>();
        case ColliderKind::Sphere:
            return object.AddComponent<SphereCollider>();
        case ColliderKind::Capsule:
            break;
    }
    return object.AddComponent<CapsuleCollider>();
}

inline const char* KindName(ColliderKind kind) {
    switch (kind) {
        case ColliderKind::Box:
            return "Box";
        case ColliderKind::Sphere:
            return "Sphere";
        case ColliderKind::Capsule:
            break;
    }
    return "Capsule";
}

/// The first collider overlapping the sphere, or null.
inline Collider* FirstInSphere(const Vector3& center, float radius, int mask = Physics::AllLayers) {
    Collider* found[4] = {};
    return Physics::OverlapSphereNonAlloc(center, radius, found, 4, mask) > 0 ? found[0] : nullptr;
}

}  // namespace pelmora::testing
