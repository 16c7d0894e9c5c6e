// A kissing power whose heart changes with the girl's transformation step.
#pragma once

#include "platform/core/Object.h"
#include "powers/KissingPower.h"

#include <vector>

namespace pelmora {

class PlayerManager;

/// The heart kind is read from the current step when a kiss is launched and kept for that heart's return.
class StepHeartKissingPower : public KissingPower {
  public:
    /// One heart kind per transformation step 0..11.
    std::vector<PooleableObject> heartPrefabs;
    /// The player hub, through which the current transformation step is read.
    Ref<PlayerManager> playerManager;

    /// heartPrefabs[current step]; a short list or a missing hub falls back to its nearest entry.
    PooleableObject GetSpawnObject() const;

  protected:
    PooleableObject HeartKind() const override { return GetSpawnObject(); }
};

}  // namespace pelmora
