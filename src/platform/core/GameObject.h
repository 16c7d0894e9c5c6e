// A named node of the scene: tag, layer, activation, its Transform and its components.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {

class Component;
class Engine;

/// Game objects are created through the engine (GameObject::Create or a template) and owned by it;
/// Destroy removes them at the end of the frame.
class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    /// Creates an empty active object at the origin in the current engine.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The first active object with the tag, in creation order; null when none.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The first active object with the name; null when none.
    static GameObject* Find(std::string_view name);

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer 0 to 31 (others are clamped).
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    /// True between Destroy and the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// Adds a component constructed from the arguments. Outside a build (template or scene), Awake and
    /// OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    /// Calls `fn` with each live, active object of the tag in creation order until it returns false.
    template <class Fn>
    static void ForEachWithTag(std::string_view tag, Fn&& fn);
    friend class Transform;
    Component& AttachComponent(std::unique_ptr<Component> component, ComponentClassInfo info);
    void OnParentChanged();
    void RefreshHierarchyActivation();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine& engine_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t serial_ = 0;  // its place in the engine's creation order
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool removed_ = false;  // taken out of the scene; deleted when the engine's removals finish
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    return static_cast<T&>(
        AttachComponent(std::make_unique<T>(std::forward<Args>(args)...), ComponentClass::Of<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = ComponentClass::Cast<T>(*c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = ComponentClass::Cast<T>(*c)) out.push_back(typed);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* typed = ComponentClass::Cast<T>(*c)) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < transform_.childCount(); ++i) {
        transform_.GetChild(i)->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

}  // namespace pelmora

#include "platform/core/Component.h"
