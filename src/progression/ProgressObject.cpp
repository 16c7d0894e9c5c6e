/*
 * Moves a pack through its steps and derives whether it is unlocked. IncreaseProgression can set
 * the flag but not clear it; CheckUnlocked recomputes it from the availability store and the
 * steps.
 */
#include "progression/ProgressObject.h"

#include "flow/GirlType.h"
#include "platform/storage/Resources.h"
#include "progression/PackAvailabilityController.h"

#include <algorithm>

namespace pelmora {
namespace {

std::optional<TextureRef> Picture(const std::string& path) {
    if (!Resources::Exists(path, ResourceKind::Picture)) return std::nullopt;
    return TextureRef{path};
}

}  // namespace

void ProgressObject::IncreaseProgression() {
    // With maxProgression 3, step 2 becomes 3 and a further call stays at 3. The inner max keeps
    // the upper bound from falling below 0, which std::clamp does not allow.
    persistentData.currentProgression =
        std::clamp(persistentData.currentProgression + 1, 0, std::max(0, maxProgression));
    if (persistentData.currentProgression == maxProgression) unlocked = true;
}

void ProgressObject::CheckUnlocked() {
    const std::optional<GirlType> type = GirlTypeFromName(progressName);
    PackAvailabilityController* availability = PackAvailabilityController::Instance;
    // The store is the authority, but one that lost its values must not take the saved claims with it.
    if (type && availability && persistentData.packageAvailable == 1) availability->RestoreSavedClaim(*type);
    // Asked after RestoreSavedClaim, so the answer can already reflect a claim put back there.
    const bool available = type && availability && availability->GetPackAvaliability(*type);
    persistentData.packageAvailable = available ? 1 : 0;
    // At or above rather than equal, because a remote step count can be lower than the steps
    // already stored.
    unlocked = persistentData.packageAvailable == 1 || persistentData.currentProgression >= maxProgression;
}

float ProgressObject::GetProgression() const {
    if (maxProgression <= 0) return 1.0f;  // a pack without steps is complete, not a division by zero
    return static_cast<float>(persistentData.currentProgression) / static_cast<float>(maxProgression);
}

bool ProgressObject::IsUnclaimed() const {
    return unlocked && persistentData.packageAvailable == 0;
}

std::optional<TextureRef> ProgressObject::GetMainSprite() const {
    return Picture(MAIN_SPRITES_PATH + progressName);
}

std::optional<TextureRef> ProgressObject::GetOutlineSprite() const {
    return Picture(OUTLINE_SPRITES_PATH + progressName);
}

}  // namespace pelmora
