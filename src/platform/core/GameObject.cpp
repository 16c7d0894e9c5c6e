#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace pelmora {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : Engine::Current().objects()) {
        if (object->activeInHierarchy_ && !object->removed_ && object->tag_ == tag) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& object : Engine::Current().objects()) {
        if (object->activeInHierarchy_ && !object->removed_ && object->tag_ == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& object : Engine::Current().objects()) {
        if (object->activeInHierarchy_ && !object->removed_ && object->name_ == name) return object.get();
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshHierarchyActivation();
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, ComponentClassInfo info) {
    Component& ref = *component;
    ref.gameObject_ = this;
    ref.class_ = info;
    components_.push_back(std::move(component));
    engine_.Register(ref);
    return ref;
}

void GameObject::OnParentChanged() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformParentChanged();
    RefreshHierarchyActivation();
}

void GameObject::RefreshHierarchyActivation() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Index loops: OnEnable/OnDisable may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) engine_.RefreshActivation(*components_[i]);
    for (int i = 0; i < transform_.childCount(); ++i) {
        transform_.GetChild(i)->gameObject().RefreshHierarchyActivation();
    }
}

}  // namespace pelmora
