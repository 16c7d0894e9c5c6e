// Lookups over a decoded record graph.
#include "platform/records/NrbfGraph.h"

#include <algorithm>

namespace pelmora {

// Finds class members by name and array elements by slot. Member pairs layout names with values by
// position and stops at the shorter list.
const NrbfValue* NrbfGraph::Member(const NrbfObject& object, std::string_view name) const {
    if (object.kind != NrbfObject::Kind::Class) return nullptr;
    const std::vector<NrbfMember>& members = ClassOf(object).members;
    for (size_t i = 0; i < members.size() && i < object.values.size(); ++i) {
        if (members[i].name == name) return &object.values[i];
    }
    return nullptr;
}

NrbfValue NrbfGraph::Element(const NrbfObject& array, int32_t index) const {
    // Needs items sorted by index. With items at 2 and 5, asking for 3 lands on 5, and the
    // mismatch means an empty slot.
    auto it = std::lower_bound(array.items.begin(), array.items.end(), index,
                               [](const NrbfArrayItem& item, int32_t i) { return item.index < i; });
    if (it == array.items.end() || it->index != index) return NrbfValue::Null();
    return it->value;
}

}  // namespace pelmora
