// The stored part of one clothing pack: steps earned and whether the pack has been claimed.
#pragma once

#include <cstdint>

namespace pelmora {

/// Saved with the player record, one per pack in the packs' authored order.
struct ProgressionPersistentData {
    int32_t currentProgression = 0;  ///< Unlock steps done, 0 up to the pack's step count.
    int32_t packageAvailable = 0;    ///< 1 when the pack has been claimed, else 0.

    bool operator==(const ProgressionPersistentData&) const = default;
};

}  // namespace pelmora
