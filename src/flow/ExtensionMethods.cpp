/*
 * Searches a subtree for a node by name, calling itself on each child in turn and stopping at the
 * first match.
 */
#include "flow/ExtensionMethods.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace pelmora {

Transform* ExtensionMethods::FindInChildren(Transform& node, std::string_view name) {
    if (node.gameObject().name() == name) return &node;
    for (int i = 0; i < node.childCount(); ++i) {
        if (Transform* found = FindInChildren(*node.GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace pelmora
