// The Princess girl type's power component on the horizontal movee: hearts that win men over.
#pragma once

#include "powers/KissingPower.h"

namespace pelmora {

/// The player hub enables exactly one power component, the one of the current girl type, and disables
/// the others; the power itself acts only while this component is enabled. One heart kind at every step.
class KissingManager : public KissingPower {
  public:
    PooleableObject heartPrefab = PooleableObject::Heart;

  protected:
    PooleableObject HeartKind() const override { return heartPrefab; }
};

}  // namespace pelmora
