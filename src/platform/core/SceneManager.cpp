#include "platform/core/SceneManager.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace pelmora {

void SceneManager::RegisterScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void SceneManager::LoadScene(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: no scene of that name is registered");
        return;
    }
    engine_.UnloadSceneObjects();
    activeScene_ = it->first;
    BuildScope build(engine_);
    it->second();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: no scene of that name is registered");
        return operation;
    }
    // A newer request replaces one that has not completed yet; the older operation stays not done.
    pendingScene_ = std::string(name);
    pendingOperation_ = operation;
    return operation;
}

void SceneManager::CompletePendingLoad() {
    if (!pendingOperation_) return;
    // The pending slot is emptied before loading, so a builder that calls LoadSceneAsync queues a
    // fresh request that this call doesn't wipe out.
    auto operation = std::move(pendingOperation_);
    const std::string name = std::move(pendingScene_);
    pendingOperation_.reset();
    pendingScene_.clear();
    LoadScene(name);
    operation->progress = 1.0f;
    operation->isDone = true;
}

}  // namespace pelmora
