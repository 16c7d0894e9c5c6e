// The HighFashion girl type's power component on the horizontal movee: the high-fashion kisses.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

/// The player hub enables exactly one power component, the one of the current girl type, and disables
/// the others; the power itself acts only while this component is enabled.
class HighFashionKissingManager : public Component {};

}  // namespace pelmora
