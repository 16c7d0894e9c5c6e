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

namespace {

constexpr std::string_view kUntagged = "Untagged";

}  // namespace

// Calls `fn` with each live, active object of the tag in creation order until it returns false: the
// engine's few tagged objects, or every object for the untagged.
template <class Fn>
void GameObject::ForEachWithTag(std::string_view tag, Fn&& fn) {
    const Engine& engine = Engine::Current();
    const auto visit = [&](GameObject& object) {
        return !object.activeInHierarchy() || object.removed_ || object.tag() != tag || fn(object);
    };
    if (tag == kUntagged) {
        for (const auto& object : engine.objects()) {
            if (!visit(*object)) return;
        }
        return;
    }
    for (GameObject* object : engine.taggedObjects()) {
        if (!visit(*object)) return;
    }
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* first = nullptr;
    ForEachWithTag(tag, [&first](GameObject& object) {
        first = &object;
        return false;
    });
    return first;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachWithTag(tag, [&found](GameObject& object) {
        found.push_back(&object);
        return true;
    });
    return found;
}

void GameObject::SetTag(std::string tag) {
    const bool wasTagged = tag_ != kUntagged;
    tag_ = std::move(tag);
    engine_.Retag(*this, wasTagged);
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
    // Comes last because Register reads class_ and, outside a build, may run Awake at once, which
    // needs the owner and the list entry in place.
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
    // Ends the walk where nothing changes: under an inactive parent, a child's own switch leaves
    // the result false.
    if (active == activeInHierarchy_) return;
    // Stored before the loops, since RefreshActivation and the children read it.
    activeInHierarchy_ = active;
    // Index loops: OnEnable/OnDisable may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) engine_.RefreshActivation(*components_[i]);
    for (int i = 0; i < transform_.childCount(); ++i) {
        transform_.GetChild(i)->gameObject().RefreshHierarchyActivation();
    }
}

}  // namespace pelmora
