// Replays the object's particle effect every time a pooled copy is handed out again.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

/// Pooled effects are activated rather than created, so "play on awake" would fire only once.
class PlayEffectOnEnable : public Component {
  protected:
    void OnEnable() override;
};

}  // namespace pelmora
