// One pool of reusable copies of a template.
#include "levels/Pool.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"

#include <algorithm>

namespace pelmora {

GameObject* Pool::CreateCopy() {
    GameObject* copy = Engine::Current().templates().Instantiate(ObjectTemplate, Vector3(0.0f),
                                                                 Quat::Identity(), m_ObjectsParent);
    if (!copy) {
        Debug::LogError("Pool: no template named \"" + ObjectTemplate +
                        "\"; register it before the pooler starts");
        return nullptr;
    }
    // A copy is made when the pool runs dry, often because others were removed with a level: forget those.
    std::erase_if(m_MadeStates, [](const PooledCopyState& state) { return !state.copy(); });
    m_MadeStates.emplace_back(*copy);
    return copy;
}

const PooledCopyState* Pool::MadeStateOf(const GameObject& copy) {
    for (const PooledCopyState& state : m_MadeStates) {
        if (state.copy() == &copy) return &state;
    }
    return nullptr;
}

void Pool::InitializePool(Transform& parent) {
    m_FreeObjects.clear();
    m_LockedObjects.clear();
    m_MadeStates.clear();
    m_ObjectsParent = &parent;
    for (int i = 0; i < initialPoolCount; ++i) {
        GameObject* copy = CreateCopy();
        if (!copy) return;
        m_FreeObjects.emplace_back(copy);
        copy->SetActive(false);
    }
}

GameObject* Pool::SpawnObject(const Vector3& position, const Quaternion& rotation) {
    GameObject* spawned = nullptr;
    // Copies removed by someone else (a scene load took a re-parented one) are dropped on the way.
    while (!m_FreeObjects.empty() && !spawned) {
        spawned = m_FreeObjects.front().Get();
        m_FreeObjects.erase(m_FreeObjects.begin());
    }
    if (spawned) {
        if (const PooledCopyState* made = MadeStateOf(*spawned)) made->Restore();
    } else {
        spawned = CreateCopy();
    }
    if (!spawned) return nullptr;
    m_LockedObjects.emplace_back(spawned);
    spawned->SetActive(true);
    spawned->transform().SetPositionAndRotation(position, rotation);
    return spawned;
}

void Pool::DespawnObcjet(GameObject& despawn) {
    const auto found = std::find_if(m_LockedObjects.begin(), m_LockedObjects.end(),
                                    [&despawn](const Ref<GameObject>& locked) { return locked == &despawn; });
    if (found == m_LockedObjects.end()) {
        Debug::LogError("Despawnable object not found in locked objects");
        return;
    }
    if (const PooledCopyState* made = MadeStateOf(despawn)) made->StopTweens();
    despawn.SetActive(false);
    despawn.transform().SetParent(m_ObjectsParent);
    m_LockedObjects.erase(found);
    m_FreeObjects.emplace_back(&despawn);
}

}  // namespace pelmora
