// What a pooled copy looked like when its pool made it, so that a copy handed out again looks new.
#pragma once

#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace pelmora {

class Component;
class GameObject;

/// Taken once per copy, right after the pool makes it: every node's parent, place among its siblings,
/// local position, rotation and scale and own active flag, and every component's enabled flag. Component
/// data (a self-despawner's timer, for one) is the component's own and is not kept.
class PooledCopyState {
  public:
    explicit PooledCopyState(GameObject& copy);

    /// The copy, or null once it was removed.
    GameObject* copy() const { return copy_.Get(); }
    /// Stops every tween still animating a node or component of the copy, so the end of one use cannot
    /// move, scale or call back into the next.
    void StopTweens() const;
    /// Puts the remembered state back: the whole tree below the root, and the root's local scale (its parent,
    /// placement and activation are the pool's to set). Nodes removed during a use are passed over.
    void Restore() const;

  private:
    struct NodeState {
        Ref<GameObject> object;
        Ref<GameObject> parent;
        int siblingIndex = 0;
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.0f};
        bool active = true;
    };
    struct ComponentState {
        Ref<Component> component;
        bool enabled = true;
    };

    void Capture(GameObject& node);

    Ref<GameObject> copy_;
    std::vector<NodeState> nodes_;  // the root first, then depth first in child order
    std::vector<ComponentState> components_;
};

}  // namespace pelmora
