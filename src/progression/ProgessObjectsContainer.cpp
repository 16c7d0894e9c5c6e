/*
 * Answers questions about the pack list by scanning it on each call, so nothing is cached and
 * results follow the current flags. The lookups for the first locked and last unlocked pack depend
 * on list order, while the two progress counts do not. Returned pointers are borrowed from the
 * shared pointers in the list and do not keep a pack alive.
 */
#include "progression/ProgessObjectsContainer.h"

#include "flow/GirlType.h"
#include "platform/math/Random.h"
#include "progression/PackAvailabilityController.h"

#include <algorithm>

namespace pelmora {

ProgressObject* ProgessObjectsContainer::GetLastProgressObject() const {
    for (const auto& pack : progressObjects) {
        if (!pack->unlocked) return pack.get();
    }
    return nullptr;
}

ProgressObject* ProgessObjectsContainer::GetLastUnlocked() const {
    for (auto it = progressObjects.rbegin(); it != progressObjects.rend(); ++it) {
        if ((*it)->unlocked) return it->get();
    }
    return nullptr;
}

int ProgessObjectsContainer::GetUnlockedProgressCount() const {
    return static_cast<int>(std::count_if(progressObjects.begin(), progressObjects.end(),
                                          [](const auto& pack) { return pack->unlocked; }));
}

int ProgessObjectsContainer::GetLockedProgressCount() const {
    return static_cast<int>(progressObjects.size()) - GetUnlockedProgressCount();
}

int ProgessObjectsContainer::GetUnclaimedObjectCount() const {
    int count = 0;
    for (const auto& pack : progressObjects) {
        if (!pack->unlocked) continue;
        const std::optional<GirlType> type = GirlTypeFromName(pack->progressName);
        // A name that is no girl type, or an absent controller, counts as not available, so such
        // an unlocked pack is counted as unclaimed.
        const bool available = type && PackAvailabilityController::Instance &&
                               PackAvailabilityController::Instance->GetPackAvaliability(*type);
        if (!available) ++count;
    }
    return count;
}

ProgressObject* ProgessObjectsContainer::GetRandomUnclaimedObject() const {
    std::vector<ProgressObject*> candidates;
    for (const auto& pack : progressObjects) {
        if (pack->unlocked && pack->persistentData.packageAvailable == 0) candidates.push_back(pack.get());
    }
    if (candidates.empty()) return nullptr;
    // The drawn number is used as an index, so the upper bound is exclusive: three candidates give
    // 0, 1 or 2.
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace pelmora
