// One object of the ground-following stack and its smoothing state.
#pragma once

#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

class GameObject;

/// Owned by FrontalStackManager's list.
struct DampObject {
    /// The stacked object, whose transform is moved; empty once it is gone from the scene.
    Ref<GameObject> transform;
    /// Its position smoothing's velocity, world units per second.
    Vector3 referenceVelocity{0.0f};
    bool transforming = false;
};

}  // namespace pelmora
