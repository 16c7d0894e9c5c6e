// The outfit asset of each girl type, filled in the scene.
#pragma once

#include "flow/GirlType.h"
#include "platform/assets/AssetReference.h"

#include <map>

namespace pelmora {

using GirlTypeToAddressable = std::map<GirlType, AssetReference>;

}  // namespace pelmora
