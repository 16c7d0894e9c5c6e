// The registry of addressable assets: named models created on demand, waited for or on a later frame.
#pragma once

#include "platform/assets/AssetReference.h"
#include "platform/assets/AsyncOperationHandle.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class Engine;
class GameObject;
class Model;
class Transform;

/// Each key stands for a model (usually a file under data/) and an optional preparation of every new
/// instance, which is how scene data add their own components to an asset (what an editor stores with a
/// prefab). Background requests complete on the main thread at the start of the next frame, never inside
/// the request, and always on that frame, so headless runs stay repeatable. The registry does not keep
/// models: an asset stays loaded while an instance of it (or a preload's holder) lives, and giving back
/// the last instance unloads it.
class AddressableAssets : public EngineModule {
  public:
    using Loader = std::function<std::shared_ptr<const Model>()>;
    /// Runs inside a build on the fresh instance's root: components added here wake up afterwards.
    using Prepare = std::function<void(GameObject& instance)>;

    explicit AddressableAssets(Engine& engine) : engine_(engine) {}

    /// Registers (or replaces) a key. The loader returns null for a model it cannot give (it logs why).
    void Register(std::string key, Loader loader, Prepare prepare = {});
    /// Registers a key for a model file by resource path ("Models/Outfits/Witch"), through Models::Load.
    void RegisterModel(std::string key, std::string modelPath, Prepare prepare = {});
    bool Has(std::string_view key) const;

    /// Creates an instance under `parent` (null: the scene root) in its local space at the start of the
    /// next frame. An unknown key, a model that fails to load or a parent removed meanwhile fail the
    /// request with a log line.
    AsyncOperationHandle InstantiateAsync(const AssetReference& reference, Transform* parent);
    /// The same request, completed before it returns.
    AsyncOperationHandle Instantiate(const AssetReference& reference, Transform* parent);
    /// Loads the key's model now without creating an instance, so a later request finds it ready while
    /// the caller holds the model returned. Null, with a log line, for an unknown key or a model that
    /// fails to load.
    std::shared_ptr<const Model> Preload(const AssetReference& reference);
    /// Gives an instance back: it is removed at the end of the frame, and its asset unloads with the
    /// last instance.
    void ReleaseInstance(GameObject& instance);
    /// Whether the key's model, as last loaded, is still loaded (held by an instance or a preload).
    bool IsLoaded(std::string_view key) const;
    /// Requests still waiting for their frame.
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    void OnFrameBegin() override;

  private:
    struct Entry {
        Loader loader;
        Prepare prepare;
        std::weak_ptr<const Model> loaded;  // the model last loaded, to tell whether it is still held
    };
    AsyncOperationHandle MakeRequest(const AssetReference& reference, Transform* parent);
    GameObject* CreateInstance(const std::string& key, const Ref<GameObject>& parent, bool hasParent);

    Engine& engine_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<AsyncOperationHandle> pending_;
    std::vector<AsyncOperationHandle> completing_;  // reused every frame
};

}  // namespace pelmora
