// Starts the run on the first press when the game scene is played without the game flow around it.
#pragma once

#include "platform/Component.h"

namespace pelmora {

/// Stands in for the game flow's first touch in the standalone run scene; does nothing once the hub has
/// started.
class StandaloneRunStart : public Component {
  protected:
    void Update() override;
};

}  // namespace pelmora
