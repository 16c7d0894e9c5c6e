#include "platform/core/Templates.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace pelmora {

void Templates::Register(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool Templates::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

GameObject* Templates::Build(std::string_view name) {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        Debug::LogError("Template '" + std::string(name) + "' doesn't exist");
        return nullptr;
    }
    return &it->second();
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    // The scope also covers the parenting and placement below, so these are finished before the
    // build ends.
    BuildScope build(engine_);
    GameObject* root = Build(name);
    if (!root) return nullptr;
    // Parenting comes first because the next call converts the world placement to local values
    // through the parent.
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    BuildScope build(engine_);
    GameObject* root = Build(name);
    if (root && parent) root->transform().SetParent(parent, false);
    return root;
}

}  // namespace pelmora
