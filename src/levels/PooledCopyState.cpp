// What a pooled copy looked like when its pool made it.
#include "levels/PooledCopyState.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace pelmora {

PooledCopyState::PooledCopyState(GameObject& copy) : copy_(copy) {
    Capture(copy);
}

void PooledCopyState::Capture(GameObject& node) {
    const Transform& t = node.transform();
    GameObject* parent = t.parent() ? &t.parent()->gameObject() : nullptr;
    nodes_.push_back({Ref<GameObject>(node), Ref<GameObject>(parent), t.GetSiblingIndex(), t.localPosition(),
                      t.localRotation(), t.localScale(), node.activeSelf()});
    for (const auto& component : node.components())
        components_.push_back({Ref<Component>(component.get()), component->enabled()});
    for (int i = 0; i < t.childCount(); ++i) Capture(t.GetChild(i)->gameObject());
}

void PooledCopyState::StopTweens() const {
    TweenManager& tweens = TweenManager::Instance();
    for (const NodeState& node : nodes_) {
        if (GameObject* object = node.object.Get()) tweens.KillTweensOf(*object);
    }
    for (const ComponentState& state : components_) {
        if (Component* component = state.component.Get()) tweens.KillTweensOf(*component);
    }
}

void PooledCopyState::Restore() const {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const NodeState& node = nodes_[i];
        GameObject* object = node.object.Get();
        if (!object) continue;
        Transform& t = object->transform();
        if (i > 0) {
            // A part a user took elsewhere comes home first, so its place and placement mean the same again.
            if (GameObject* parent = node.parent.Get(); parent && t.parent() != &parent->transform())
                t.SetParent(&parent->transform(), false);
            t.SetSiblingIndex(node.siblingIndex);
            t.SetLocalPositionAndRotation(node.position, node.rotation);
            object->SetActive(node.active);
        }
        t.SetLocalScale(node.scale);
    }
    for (const ComponentState& state : components_) {
        Component* component = state.component.Get();
        if (component && component->enabled() != state.enabled) component->SetEnabled(state.enabled);
    }
}

}  // namespace pelmora
