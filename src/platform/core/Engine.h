// The engine core: owns every object of the scene, runs the frame, and holds the engine's subsystems.
#pragma once

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/UpdateList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelmora {

struct EngineConfig {
    int screenWidth = 540;
    int screenHeight = 960;
    /// The window covers the whole display (a windowed platform follows it; headless it is only kept).
    bool fullScreen = false;
};

/// One frame (Step) runs, in this order: pending scene load, input, fixed steps (FixedUpdate of all,
/// then physics and its trigger messages, repeated), Update of all, coroutines, tweens, animation,
/// LateUpdate of all, camera rigs, draw, removals of the frame. Within a phase components run in creation
/// order.
/// The newest engine is the current one that the static accessors (Time, Input, GameObject::Create...)
/// reach; creating a second engine while one lives is allowed (tests), the older one comes back after.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    /// Runs one frame that took unscaledDelta real seconds.
    void Step(double unscaledDelta);
    /// Destroys every object (OnDisable and OnDestroy run); the engine can be dropped after.
    void Shutdown();

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Removal at the end of the frame, with all children.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Keeps the object's root across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// In creation order. While the frame's removals run (OnDisable, OnDestroy), removed objects are still
    /// listed until the last of them is deleted.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// The objects whose tag is not "Untagged", in creation order: what a search by tag walks.
    const std::vector<GameObject*>& taggedObjects() const { return tagged_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    /// While a build runs (template, scene builder, or an explicit BuildScope) new components wait for
    /// the end of the outermost build to be awoken, so their fields can be configured first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Application events, sent to every live component.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    /// Sends OnApplicationQuit and asks the main loop to stop.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    /// The clock: read it here; only the frame step advances it.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    const EngineConfig& config() const { return config_; }
    void SetScreenSize(int width, int height);
    void SetFullScreen(bool fullScreen) { config_.fullScreen = fullScreen; }

    /// The module of type T, created on first use. Modules are called in the order they were created.
    template <class T>
    T& GetModule();
    template <class T>
    T* FindModule() const;

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void Register(Component& component);
    /// After the object's tag changed: it joins or leaves the tagged objects.
    void Retag(GameObject& object, bool wasTagged);
    void RefreshActivation(Component& component);
    void RunStartPass();
    /// After the component's enabled or started state changed: its per-hook lists learn it.
    void RefreshRunning(const Component& component);
    template <class Fn>
    void ForEachModule(Fn&& fn);
    template <class Fn>
    void ForEachAwoken(Fn&& fn);
    void RunFixedSteps();
    void RemovePending();
    void RemoveObjectNow(GameObject& object);
    void RemoveComponentNow(Component& component);
    void UnloadSceneObjects();
    /// Every module type has a small number of its own, the same in every engine, that indexes
    /// moduleSlots_: the lookup on every physics query is one load instead of a search by type name.
    static size_t NextModuleSlot();
    template <class T>
    static size_t ModuleSlot();
    void AddModule(size_t slot, std::unique_ptr<EngineModule> module);
    bool RemoveRootsNewestFirst();
    void DeleteRemoved();
    void DropRemovedFromClasses();
    /// The list to search for components of T, in creation order: the one class that is T (the many
    /// scans of the frame then skip every other component), else every component.
    template <class T>
    const std::vector<Component*>* SoleClassOf() const;

    EngineConfig config_;
    Engine* previous_ = nullptr;
    Time time_;
    Input input_;
    SceneManager scenes_;
    Templates templates_;
    CoroutineScheduler coroutines_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> tagged_;  // creation order
    std::uint64_t nextObjectSerial_ = 0;
    std::vector<Component*> components_;  // creation order
    // components_ split by class number, each in creation order; entry 0 always exists.
    std::vector<std::vector<Component*>> byClass_{1};
    std::vector<std::uint8_t> classHasRemovals_ = std::vector<std::uint8_t>(1);  // DeleteRemoved's marks
    // The components whose class overrides each per-frame hook, in creation order: the passes skip the
    // many that only react to events, and the idle ones among the rest.
    UpdateList fixedUpdaters_{0};
    UpdateList updaters_{1};
    UpdateList lateUpdaters_{2};
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    bool startPassDue_ = false;  // a queued component may be ready to start
    std::vector<GameObject*> pendingObjectRemovals_;
    std::vector<Component*> pendingComponentRemovals_;
    std::vector<std::unique_ptr<Component>> removedComponents_;  // deleted by DeleteRemoved
    bool hasRemovedObjects_ = false;
    std::vector<std::unique_ptr<EngineModule>> modules_;  // creation order
    std::vector<EngineModule*> moduleSlots_;              // by ModuleSlot<T>(); null where not made
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

/// Keeps the engine in build mode for its lifetime (see Engine::BeginBuild).
class BuildScope {
  public:
    explicit BuildScope(Engine& engine) : engine_(engine) { engine_.BeginBuild(); }
    ~BuildScope() { engine_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    Engine& engine_;
};

template <class T>
const std::vector<Component*>* Engine::SoleClassOf() const {
    // Class number 0 stands for classes the engine does not know: its members are judged one by one.
    if (!byClass_.front().empty()) return &components_;
    // Whether a class is a T never changes, so each class number is judged once, at the first search
    // that meets a component of it; until then it waits among the pending.
    struct Judged {
        std::vector<std::uint32_t> matching, pending;
        std::uint32_t listed = 1;  // class numbers 1 up to here are matching or pending
    };
    thread_local Judged judged;
    const auto known = static_cast<std::uint32_t>(byClass_.size());
    for (; judged.listed < known; ++judged.listed) judged.pending.push_back(judged.listed);
    std::erase_if(judged.pending, [&](std::uint32_t id) {
        if (id >= known || byClass_[id].empty()) return false;
        if (ComponentClass::Cast<T>(*byClass_[id].front())) judged.matching.push_back(id);
        return true;
    });
    const std::vector<Component*>* sole = nullptr;
    for (const std::uint32_t id : judged.matching) {
        if (id >= known || byClass_[id].empty()) continue;
        if (sole) return &components_;
        sole = &byClass_[id];
    }
    return sole ? sole : &byClass_.front();
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : *SoleClassOf<T>()) {
        if (c->removed_ || (!includeInactive && !c->gameObject_->activeInHierarchy())) continue;
        if (auto* typed = ComponentClass::Cast<T>(*c)) out.push_back(typed);
    }
    return out;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (Component* c : *SoleClassOf<T>()) {
        if (c->removed_ || (!includeInactive && !c->gameObject_->activeInHierarchy())) continue;
        if (auto* typed = ComponentClass::Cast<T>(*c)) return typed;
    }
    return nullptr;
}

template <class T>
size_t Engine::ModuleSlot() {
    static const size_t slot = NextModuleSlot();
    return slot;
}

template <class T>
T& Engine::GetModule() {
    if (T* found = FindModule<T>()) return *found;
    auto module = std::make_unique<T>(*this);
    T& ref = *module;
    AddModule(ModuleSlot<T>(), std::move(module));
    return ref;
}

template <class T>
T* Engine::FindModule() const {
    const size_t slot = ModuleSlot<T>();
    return slot < moduleSlots_.size() ? static_cast<T*>(moduleSlots_[slot]) : nullptr;
}

}  // namespace pelmora
