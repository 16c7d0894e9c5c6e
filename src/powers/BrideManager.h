// The Bride girl type's power component on the horizontal movee: the bride's throws.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

/// The player hub enables exactly one power component, the one of the current girl type, and disables
/// the others; the power itself acts only while this component is enabled.
class BrideManager : public Component {};

}  // namespace pelmora
