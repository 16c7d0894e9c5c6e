// Scenes as named builders, loaded at once or asynchronously (done on a later frame).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pelmora {

class Engine;

/// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

/// Loading a scene removes every object not kept with DontDestroyOnLoad, then runs the scene's builder
/// inside a build, so the new objects are awoken together once all of them exist.
class SceneManager {
  public:
    using Builder = std::function<void()>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void RegisterScene(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;
    /// Loads now. Unknown names are logged and ignored.
    void LoadScene(std::string_view name);
    /// Loads at the start of the next frame; the operation is done from then on. Unknown names are
    /// logged and give an operation that never completes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }

    /// Called by the engine at the start of a frame.
    void CompletePendingLoad();

  private:
    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingOperation_;
};

}  // namespace pelmora
