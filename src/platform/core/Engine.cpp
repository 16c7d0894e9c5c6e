#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace pelmora {
namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config), previous_(currentEngine), scenes_(*this), templates_(*this), coroutines_(*this) {
    currentEngine = this;
    // Reserved once so that steady-state frames never grow these lists.
    components_.reserve(4096);
    fixedUpdaters_.Reserve(256);
    updaters_.Reserve(256);
    lateUpdaters_.Reserve(256);
    pendingStart_.reserve(1024);
    pendingAwake_.reserve(1024);
    pendingObjectRemovals_.reserve(256);
    pendingComponentRemovals_.reserve(64);
}

Engine::~Engine() {
    Shutdown();
    modules_.clear();
    moduleSlots_.clear();
    currentEngine = previous_;
}

Engine& Engine::Current() {
    assert(currentEngine && "No engine exists: create a pelmora::Engine first");
    return *currentEngine;
}

Engine* Engine::TryCurrent() {
    return currentEngine;
}

void Engine::Shutdown() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    Engine* outer = currentEngine;
    currentEngine = this;  // OnDestroy handlers may use the static accessors
    bool removedAny = true;
    while (!objects_.empty() && removedAny) {
        removedAny = RemoveRootsNewestFirst();
        DeleteRemoved();
    }
    currentEngine = outer;
    shuttingDown_ = false;
}

bool Engine::RemoveRootsNewestFirst() {
    // Newest first, so that later objects are torn down before the managers; objects made meanwhile are
    // newer still and go next.
    bool removedAny = false;
    for (size_t i = objects_.size(); i-- > 0;) {
        GameObject& object = *objects_[i];
        if (object.removed_ || object.transform().parent()) continue;
        const size_t before = objects_.size();
        RemoveObjectNow(object);
        removedAny = true;
        if (objects_.size() != before) i = objects_.size();
    }
    return removedAny;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.serial_ = nextObjectSerial_++;
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void Engine::Retag(GameObject& object, bool wasTagged) {
    const bool tagged = object.tag_ != "Untagged";
    if (tagged == wasTagged) return;
    const auto before = [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; };
    const auto at = std::lower_bound(tagged_.begin(), tagged_.end(), &object, before);
    if (tagged) {
        tagged_.insert(at, &object);
    } else if (at != tagged_.end() && *at == &object) {
        tagged_.erase(at);
    }
}

void Engine::Register(Component& component) {
    components_.push_back(&component);
    const std::uint32_t id = component.class_.id;
    if (id >= byClass_.size()) {
        byClass_.resize(id + 1);
        classHasRemovals_.resize(id + 1);
    }
    byClass_[id].push_back(&component);
    const std::uint8_t hooks = component.class_.hooks;
    if (hooks & kFixedUpdateHook) fixedUpdaters_.Add(component);
    if (hooks & kUpdateHook) updaters_.Add(component);
    if (hooks & kLateUpdateHook) lateUpdaters_.Add(component);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&component);
    } else {
        RefreshActivation(component);
    }
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    // Awake/OnEnable may build more; by index, and only this build's batch.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) RefreshActivation(*pendingAwake_[i]);
    pendingAwake_.clear();
}

void Engine::RefreshActivation(Component& c) {
    if (buildDepth_ > 0 && !c.awoken_) return;  // the end of the build awakens it
    if (c.pendingRemoval_) return;
    if (c.gameObject_->activeInHierarchy() && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Read again: Awake may have deactivated its object or a parent. Then the object's later components
    // wait for its next activation to be awoken, as in the common engines.
    const bool objectActive = c.gameObject_->activeInHierarchy();
    const bool shouldRun = objectActive && c.enabled_ && c.awoken_ && !c.pendingRemoval_;
    if (shouldRun && !c.enabledState_) {
        c.enabledState_ = true;
        RefreshRunning(c);
        if (!c.started_) startPassDue_ = true;
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
        c.OnEnable();
    } else if (!shouldRun && c.enabledState_) {
        c.enabledState_ = false;
        RefreshRunning(c);
        c.OnDisable();
    }
    if (!objectActive) coroutines_.StopAll(c);
}

void Engine::RunStartPass() {
    // Only a component enabled since the last pass can start: the others in the list wait, disabled.
    // Cleared first, so one enabled during this pass behind the index is seen by the next pass.
    if (!startPassDue_) return;
    startPassDue_ = false;
    // Start may create components that queue up as well; by index over the growing list.
    size_t kept = 0;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->enabledState_ && !c->started_) {
            c->started_ = true;
            c->startQueued_ = false;
            RefreshRunning(*c);
            c->Start();
        } else if (!c->started_) {
            pendingStart_[kept++] = c;  // disabled before its first frame: starts when enabled again
        }
    }
    pendingStart_.resize(kept);
}

void Engine::RefreshRunning(const Component& component) {
    const std::uint8_t hooks = component.class_.hooks;
    if (hooks & kFixedUpdateHook) fixedUpdaters_.Refresh(component);
    if (hooks & kUpdateHook) updaters_.Refresh(component);
    if (hooks & kLateUpdateHook) lateUpdaters_.Refresh(component);
}

template <class Fn>
void Engine::ForEachModule(Fn&& fn) {
    for (size_t i = 0; i < modules_.size(); ++i) fn(*modules_[i]);
}

void Engine::RunFixedSteps() {
    while (time_.BeginFixedStep()) {
        RunStartPass();
        fixedUpdaters_.ForEachRunning([](Component& c) { c.FixedUpdate(); });
        const float dt = time_.fixedDeltaTime_;
        ForEachModule([dt](EngineModule& m) { m.OnPhysicsStep(dt); });
        time_.EndFixedStep();
    }
}

void Engine::Step(double unscaledDelta) {
    Engine* outer = currentEngine;
    currentEngine = this;
    scenes_.CompletePendingLoad();
    time_.Advance(unscaledDelta);
    input_.BeginFrame(time_.unscaledSeconds());
    ForEachModule([](EngineModule& m) { m.OnFrameBegin(); });
    RunFixedSteps();
    RunStartPass();
    updaters_.ForEachRunning([](Component& c) { c.Update(); });
    coroutines_.ResumeAll();
    ForEachModule([](EngineModule& m) { m.OnTweenStep(); });
    ForEachModule([](EngineModule& m) { m.OnAnimate(); });
    lateUpdaters_.ForEachRunning([](Component& c) { c.LateUpdate(); });
    ForEachModule([](EngineModule& m) { m.OnLateUpdate(); });
    ForEachModule([](EngineModule& m) { m.OnDraw(); });
    RemovePending();
    ForEachModule([](EngineModule& m) { m.OnFrameEnd(); });
    currentEngine = outer;
}

void Engine::Destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    pendingObjectRemovals_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.pendingRemoval_) return;
    component.pendingRemoval_ = true;
    pendingComponentRemovals_.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    object.transform().root().gameObject().persistent_ = true;
}

void Engine::RemovePending() {
    // OnDestroy handlers may destroy more; loop until the frame's removals are all done.
    while (!pendingComponentRemovals_.empty() || !pendingObjectRemovals_.empty()) {
        if (!pendingComponentRemovals_.empty()) {
            Component* c = pendingComponentRemovals_.back();
            pendingComponentRemovals_.pop_back();
            RemoveComponentNow(*c);
            continue;
        }
        GameObject* object = pendingObjectRemovals_.back();
        pendingObjectRemovals_.pop_back();
        if (!object->removed_) RemoveObjectNow(*object);  // not already gone with its parent
    }
    DeleteRemoved();
}

void Engine::RemoveComponentNow(Component& c) {
    if (c.removed_) return;  // already gone with its object
    auto& owned = c.gameObject_->components_;
    c.pendingRemoval_ = true;
    if (c.enabledState_) {
        c.enabledState_ = false;
        RefreshRunning(c);
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    coroutines_.StopAll(c);
    ForEachModule([&c](EngineModule& m) { m.OnComponentRemoved(c); });
    // Found only now: OnDestroy may have added components to the same object. The engine's lists drop
    // it in DeleteRemoved, in one pass for all of the frame's removals.
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
    removedComponents_.push_back(std::move(*it));
    owned.erase(it);
    c.removed_ = true;
}

void Engine::RemoveObjectNow(GameObject& object) {
    object.pendingDestroy_ = true;
    // Children first, last child first, so each subtree goes before its parent.
    while (object.transform().childCount() > 0) {
        RemoveObjectNow(object.transform().GetChild(object.transform().childCount() - 1)->gameObject());
    }
    while (!object.components_.empty()) RemoveComponentNow(*object.components_.back());
    ForEachModule([&object](EngineModule& m) { m.OnObjectRemoved(object); });
    object.transform().DetachFromParent();
    object.removed_ = true;
    hasRemovedObjects_ = true;
}

void Engine::DeleteRemoved() {
    // One pass over each list for all of the removals, where a search per removal made N removals cost N².
    if (removedComponents_.empty() && !hasRemovedObjects_) return;
    const auto gone = [](const Component* c) { return c->removed_; };
    std::erase_if(components_, gone);
    DropRemovedFromClasses();
    fixedUpdaters_.DropRemoved();
    updaters_.DropRemoved();
    lateUpdaters_.DropRemoved();
    std::erase_if(pendingStart_, gone);
    std::erase_if(pendingAwake_, gone);
    std::erase_if(pendingComponentRemovals_, gone);
    std::erase_if(pendingObjectRemovals_, [](const GameObject* o) { return o->removed_; });
    removedComponents_.clear();
    std::erase_if(tagged_, [](const GameObject* o) { return o->removed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
    hasRemovedObjects_ = false;
}

void Engine::DropRemovedFromClasses() {
    const auto gone = [](const Component* c) { return c->removed_; };
    for (const std::unique_ptr<Component>& c : removedComponents_) classHasRemovals_[c->class_.id] = 1;
    for (size_t id = 0; id < byClass_.size(); ++id) {
        if (!classHasRemovals_[id]) continue;
        std::erase_if(byClass_[id], gone);
        classHasRemovals_[id] = 0;
    }
}

void Engine::UnloadSceneObjects() {
    for (size_t i = objects_.size(); i-- > 0;) {
        if (i >= objects_.size()) continue;
        GameObject& object = *objects_[i];
        if (!object.transform().parent() && !object.persistent_) Destroy(object);
    }
    RemovePending();
}

template <class Fn>
void Engine::ForEachAwoken(Fn&& fn) {
    // By index over the count at the start: components made by a handler hear the next event.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        if (components_[i]->awoken_ && !components_[i]->removed_) fn(*components_[i]);
    }
}

void Engine::SendApplicationFocus(bool hasFocus) {
    ForEachAwoken([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationPause(bool paused) {
    ForEachAwoken([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachAwoken([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::SetScreenSize(int width, int height) {
    config_.screenWidth = width;
    config_.screenHeight = height;
}

size_t Engine::NextModuleSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Engine::AddModule(size_t slot, std::unique_ptr<EngineModule> module) {
    if (slot >= moduleSlots_.size()) moduleSlots_.resize(slot + 1, nullptr);
    moduleSlots_[slot] = module.get();
    modules_.push_back(std::move(module));
}

}  // namespace pelmora
