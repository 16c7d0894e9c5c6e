// The pooler in force: one pool per kind, containers named after the kinds under the pooler's node.
#include "levels/ObjectPooler.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

#include <string>

namespace pelmora {
namespace {

void ReportMissingPool(PooleableObject kind) {
    Debug::LogError("ObjectPooler: no pool for kind " + std::string(PooleableObjectName(kind)) + " (" +
                    std::to_string(static_cast<int>(kind)) + "); add one to the pooler in the first scene");
}

}  // namespace

void ObjectPooler::Awake() {
    if (Instance == nullptr) {
        Instance = this;
        engine().DontDestroyOnLoad(gameObject());
    } else if (Instance != this) {
        // A newer pooler wins, but only for its own scene: it is not kept across loads.
        engine().Destroy(Instance->gameObject());
        Instance = this;
    }
    for (auto& [kind, pool] : m_PoolableObjectDictionary) {
        GameObject& container = engine().CreateGameObject(std::string(PooleableObjectName(kind)));
        pool.InitializePool(container.transform());
        container.transform().SetParent(&transform());
    }
}

Pool* ObjectPooler::FindPool(PooleableObject pooleableObject) {
    const auto found = m_PoolableObjectDictionary.find(pooleableObject);
    return found == m_PoolableObjectDictionary.end() ? nullptr : &found->second;
}

GameObject* ObjectPooler::SpawnObject(PooleableObject pooleableObject, const Vector3& position,
                                      const Quaternion& rotation) {
    Pool* pool = FindPool(pooleableObject);
    if (!pool) {
        ReportMissingPool(pooleableObject);
        return nullptr;
    }
    return pool->SpawnObject(position, rotation);
}

void ObjectPooler::DeSpawnObject(PooleableObject pooleableObject, GameObject& object) {
    Pool* pool = FindPool(pooleableObject);
    if (!pool) {
        ReportMissingPool(pooleableObject);
        return;
    }
    pool->DespawnObcjet(object);
}

}  // namespace pelmora
