// A kissing power whose heart changes with the girl's transformation step.
#include "powers/StepHeartKissingPower.h"

#include "age/TransformationManager.h"
#include "platform/core/Debug.h"
#include "run/PlayerManager.h"

#include <algorithm>

namespace pelmora {

PooleableObject StepHeartKissingPower::GetSpawnObject() const {
    // An empty list has to leave here: below, last would be -1, and std::clamp is undefined when
    // its upper bound is less than its lower one.
    if (heartPrefabs.empty()) {
        Debug::LogWarning("Kissing power: heartPrefabs is empty, so the plain heart is used");
        return PooleableObject::Heart;
    }
    // Stays 0 without a hub or transformation manager, which selects the first heart.
    int step = 0;
    if (playerManager && playerManager->transformationManager) {
        step = playerManager->transformationManager->currentTransformationIndex;
    }
    const int last = static_cast<int>(heartPrefabs.size()) - 1;
    if (step > last) {
        Debug::LogWarning("Kissing power: heartPrefabs has no entry for step " + std::to_string(step) +
                          "; its last entry is used");
    }
    // With 3 hearts, step 5 takes entry 2; a negative step takes entry 0 without a log line.
    return heartPrefabs[static_cast<size_t>(std::clamp(step, 0, last))];
}

}  // namespace pelmora
