// Helpers on scene nodes: the recursive search for a node by name.
#pragma once

#include <string_view>

namespace pelmora {

class Transform;

class ExtensionMethods {
public:
    /// Depth first in child order, the node itself first; null when no node bears the name (exact match).
    static Transform* FindInChildren(Transform& node, std::string_view name);
};

}  // namespace pelmora
