// One pool of reusable copies of a template: free copies wait inactive, handed-out ones are locked.
#pragma once

#include "levels/PooledCopyState.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace pelmora {

class GameObject;
class Transform;

/// Copies are made from the template named `ObjectTemplate`; the pool grows by one copy whenever a spawn
/// finds no free copy, and never destroys copies (they die with their container).
class Pool {
  public:
    std::string ObjectTemplate;  ///< Name of the template the pool copies.
    int initialPoolCount = 0;    ///< Copies made by InitializePool.

    /// Starts empty lists under `parent` and makes `initialPoolCount` inactive copies there.
    void InitializePool(Transform& parent);
    /// Hands out the oldest free copy (or a new one), active, at a world position and rotation, looking as
    /// it did when it was made. Null (logged) only when the template does not exist.
    GameObject* SpawnObject(const Vector3& position, const Quaternion& rotation);
    /// Takes a handed-out copy back: its tweens stopped, inactive, under the container again, last in the
    /// free list. Anything else is logged as an error and leaves the pool unchanged.
    void DespawnObcjet(GameObject& despawn);

    const std::vector<Ref<GameObject>>& freeObjects() const { return m_FreeObjects; }
    const std::vector<Ref<GameObject>>& lockedObjects() const { return m_LockedObjects; }
    Transform* container() const { return m_ObjectsParent; }

  private:
    GameObject* CreateCopy();
    /// The state the copy was made in; null for an object the pool never made.
    const PooledCopyState* MadeStateOf(const GameObject& copy);

    std::vector<Ref<GameObject>> m_FreeObjects;    // oldest first
    std::vector<Ref<GameObject>> m_LockedObjects;  // handed out, not yet returned
    Transform* m_ObjectsParent = nullptr;          // owned by the pooler's node
    std::vector<PooledCopyState> m_MadeStates;     // one per copy made, in the order they were made
};

}  // namespace pelmora
