// A scene table from girl type to a list of scene objects (the character variants of a render, per era).
#pragma once

#include "age/ObjectList.h"
#include "flow/GirlType.h"

#include <map>

namespace pelmora {

/// Filled in the scene; a type without an entry is a configuration fault.
using GirlTypeToGOList = std::map<GirlType, ObjectList>;

}  // namespace pelmora
