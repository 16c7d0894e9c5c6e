// A scene table from girl type to one scene object (the doors of a fork, one per type and side).
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Object.h"

#include <map>

namespace pelmora {

class GameObject;

/// Filled in the scene; a type without an entry is a configuration fault.
using GirlTypeToGO = std::map<GirlType, Ref<GameObject>>;

}  // namespace pelmora
