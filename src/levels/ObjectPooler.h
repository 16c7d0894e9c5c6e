// The pooler in force: one pool per kind of short-lived object, spawned and handed back by kind.
#pragma once

#include "levels/Pool.h"
#include "levels/PooleableObject.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Singleton.h"

#include <map>

namespace pelmora {

/// The pools by kind, filled in the scene.
using PoolableObjectDictionary = std::map<PooleableObject, Pool>;

/// Persistent: the first pooler survives scene loads; a newer one replaces the older (which is destroyed
/// with every pooled copy under it) and lives only as long as its own scene.
class ObjectPooler : public Singleton<ObjectPooler> {
  public:
    PoolableObjectDictionary m_PoolableObjectDictionary;

    /// An object of the kind, active, at a world position and rotation; it stays the pool's and must be
    /// handed back with DeSpawnObject. Null (logged as an error) for a kind without a pool.
    GameObject* SpawnObject(PooleableObject pooleableObject, const Vector3& position,
                            const Quaternion& rotation);
    /// Hands an object back to the pool of its kind (a kind without a pool is logged and ignored).
    void DeSpawnObject(PooleableObject pooleableObject, GameObject& object);
    /// The pool of a kind, or null when the dictionary has none.
    Pool* FindPool(PooleableObject pooleableObject);

  protected:
    void Awake() override;
};

}  // namespace pelmora
