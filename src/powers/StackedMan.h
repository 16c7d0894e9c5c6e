// One man of the following columns: which object he is and his smoothing state.
#pragma once

#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

class GameObject;
class Transform;

/// Owned by MenStackingManager's list; made when the man falls in love.
class StackedMan {
  public:
    explicit StackedMan(Transform& man);

    /// The man whose transform is moved; empty once his object is gone from the scene.
    Ref<GameObject> transform;
    Vector3 lastPosition{0.0f};
    /// His position smoothing's velocity, world units per second.
    Vector3 refVelocity{0.0f};

    /// Turns the man one frame further towards the inverse of the anchor's world rotation.
    void HandleLookPosition(const Transform& anchor);
    /// The rotation the man turns towards behind this anchor: the inverse of its world rotation.
    static Quaternion LookTarget(const Transform& anchor);
    /// How far, 0 to 1, a man turns towards his look target in this frame.
    static float TurnFraction();
};

}  // namespace pelmora
