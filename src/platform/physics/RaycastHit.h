// What a ray or sphere cast hit.
#pragma once

#include "platform/math/MathTypes.h"

namespace pelmora {

class Collider;

/// Filled by Physics::Raycast and Physics::SphereCast. The collider pointer is valid until the end of the
/// frame at the earliest (removals happen then); keep a Ref to hold on to it longer.
struct RaycastHit {
    Vector3 point{0.0f};    // world point of contact
    Vector3 normal{0.0f};   // surface normal there, unit length
    float distance = 0.0f;  // how far the ray or sphere travelled to the contact
    Collider* collider = nullptr;
};

}  // namespace pelmora
