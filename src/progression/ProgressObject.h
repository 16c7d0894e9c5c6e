// One clothing pack: its girl type, its stored progress, its step count and whether it is unlocked.
#pragma once

#include "flow/ProgressionPersistentData.h"
#include "platform/ui/UiDrawList.h"

#include <optional>
#include <string>

namespace pelmora {

class ProgressObject {
public:
    static constexpr const char* MAIN_SPRITES_PATH = "ProgressMainSprites/";
    static constexpr const char* OUTLINE_SPRITES_PATH = "ProgressOutlineSprites/";

    std::string progressName;                  ///< the girl type's member name
    ProgressionPersistentData persistentData;  ///< the stored part
    int maxProgression = 0;                    ///< won levels needed to unlock
    bool unlocked = false;                     ///< derived, never stored

    /// One more step, clamped to [0, maxProgression]; reaching the count unlocks the pack.
    void IncreaseProgression();
    /// Re-reads availability into packageAvailable and derives unlocked from it and the steps.
    void CheckUnlocked();
    /// Steps done as a fraction of the step count.
    float GetProgression() const;
    /// Unlocked but not claimed yet.
    bool IsUnclaimed() const;
    /// The pack's pictures; nothing when the resource is missing.
    std::optional<TextureRef> GetMainSprite() const;
    std::optional<TextureRef> GetOutlineSprite() const;
};

}  // namespace pelmora
