// Requests become work held by their handle: the next frame (or a wait) runs it and creates the instance.
#include "platform/assets/AddressableAssets.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"

#include <utility>

namespace pelmora {

GameObject* AddressableAssets::CreateInstance(const std::string& key, const Ref<GameObject>& parent,
                                              bool hasParent) {
    // A parent on its way out would take the new instance with it at the end of the frame.
    if (hasParent && (!parent || parent->IsPendingDestroy())) {
        Debug::LogWarning("Addressable \"" + key +
                          "\": its parent was removed before it loaded; nothing made");
        return nullptr;
    }
    Entry& entry = entries_.find(key)->second;  // requests are made for registered keys only
    std::shared_ptr<const Model> model = entry.loader();
    if (!model) {
        Debug::LogError("Addressable \"" + key + "\" could not be loaded; see the line above for why");
        return nullptr;
    }
    entry.loaded = model;
    BuildScope build(engine_);
    ModelInstance& instance = ModelInstance::Instantiate(model, hasParent ? &parent->transform() : nullptr);
    if (entry.prepare) entry.prepare(instance.gameObject());
    return &instance.gameObject();
}

void AddressableAssets::Register(std::string key, Loader loader, Prepare prepare) {
    entries_.insert_or_assign(std::move(key), Entry{std::move(loader), std::move(prepare), {}});
}

void AddressableAssets::RegisterModel(std::string key, std::string modelPath, Prepare prepare) {
    // The file is not touched here; the path waits in the loader until a request or Preload runs
    // it.
    Register(
        std::move(key), [path = std::move(modelPath)] { return Models::Load(path); }, std::move(prepare));
}

bool AddressableAssets::Has(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

AsyncOperationHandle AddressableAssets::MakeRequest(const AssetReference& reference, Transform* parent) {
    const auto found = entries_.find(reference.key);
    if (found == entries_.end()) {
        return AsyncOperationHandle::Pending(reference.key, [key = reference.key] {
            Debug::LogError("Addressable \"" + key + "\" is not registered; register it with the scene data");
            return static_cast<GameObject*>(nullptr);
        });
    }
    Ref<GameObject> above = parent ? Ref<GameObject>(parent->gameObject()) : Ref<GameObject>();
    return AsyncOperationHandle::Pending(reference.key,
                                         [this, key = reference.key, above, hasParent = parent != nullptr] {
                                             return CreateInstance(key, above, hasParent);
                                         });
}

AsyncOperationHandle AddressableAssets::InstantiateAsync(const AssetReference& reference, Transform* parent) {
    AsyncOperationHandle handle = MakeRequest(reference, parent);
    pending_.push_back(handle);
    return handle;
}

AsyncOperationHandle AddressableAssets::Instantiate(const AssetReference& reference, Transform* parent) {
    AsyncOperationHandle handle = MakeRequest(reference, parent);
    handle.WaitForCompletion();
    return handle;
}

std::shared_ptr<const Model> AddressableAssets::Preload(const AssetReference& reference) {
    const auto found = entries_.find(reference.key);
    if (found == entries_.end()) {
        Debug::LogError("Addressable \"" + reference.key + "\" is not registered; nothing to preload");
        return nullptr;
    }
    std::shared_ptr<const Model> model = found->second.loader();  // a failing loader has logged why
    if (model) found->second.loaded = model;
    return model;
}

void AddressableAssets::ReleaseInstance(GameObject& instance) {
    engine_.Destroy(instance);
}

bool AddressableAssets::IsLoaded(std::string_view key) const {
    const auto found = entries_.find(key);
    return found != entries_.end() && !found->second.loaded.expired();
}

void AddressableAssets::OnFrameBegin() {
    if (pending_.empty()) return;
    // Requests made by the handlers below wait for the frame after this one.
    completing_.swap(pending_);
    // Handlers may add to pending_ without disturbing this loop, which walks the other vector. A
    // handle that a caller has already waited for has no work left, so its handlers do not run
    // twice.
    for (const AsyncOperationHandle& handle : completing_) handle.WaitForCompletion();
    completing_.clear();
}

}  // namespace pelmora
