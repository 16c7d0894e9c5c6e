// Base of all behaviour attached to a game object, with the engine's lifecycle hooks.
#pragma once

#include "platform/core/ComponentClass.h"
#include "platform/core/Object.h"

#include <vector>

namespace pelmora {

class Collider;
class Coroutine;
class CoroutineHandle;
class Engine;
class GameObject;
class Transform;

/// A component lives on one game object. The engine calls the hooks below in the frame order of the
/// engine (see Engine.h); a component only runs while it is enabled and its object is active.
class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    /// Turns the component on or off; OnEnable/OnDisable follow when the object is active.
    void SetEnabled(bool value);
    /// Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs the routine at once up to its first wait; it is stopped when this component is removed or
    /// its object deactivated. Returns an invalid handle (and logs) when the object is inactive.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// After the object's Transform was given a new parent.
    virtual void OnTransformParentChanged() {}
    // Trigger contacts, sent by the physics step to components of both objects (see TriggerContacts).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

  private:
    friend class ComponentClass;
    friend class Engine;
    friend class GameObject;
    friend class Physics;
    friend class TriggerContacts;
    friend class UpdateList;

    GameObject* gameObject_ = nullptr;
    ComponentClassInfo class_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingRemoval_ = false;
    bool removed_ = false;               // OnDestroy has run; deleted when the engine's removals finish
    std::uint32_t updateSlots_[3] = {};  // its places in the engine's per-hook lists (see UpdateList)
};

inline std::uint32_t ComponentClass::IdOf(const Component& component) {
    return component.class_.id;
}

}  // namespace pelmora

#include "platform/core/GameObject.h"

namespace pelmora {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace pelmora
