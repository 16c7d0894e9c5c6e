// The list of packs in their current order, with the queries the win flow asks.
#pragma once

#include "progression/ProgressObject.h"

#include <memory>
#include <vector>

namespace pelmora {

/// Packs are shared: a reordered copy of the container holds the very same pack objects.
class ProgessObjectsContainer {
public:
    std::vector<std::shared_ptr<ProgressObject>> progressObjects;

    /// The first pack that is not unlocked (the one the next won level advances), or null.
    ProgressObject* GetLastProgressObject() const;
    /// The last pack that is unlocked, or null.
    ProgressObject* GetLastUnlocked() const;
    int GetUnlockedProgressCount() const;
    int GetLockedProgressCount() const;
    /// Unlocked packs whose girl type is not available yet.
    int GetUnclaimedObjectCount() const;
    /// One of the unlocked packs with packageAvailable 0, uniformly at random; null when none.
    ProgressObject* GetRandomUnclaimedObject() const;
};

}  // namespace pelmora
