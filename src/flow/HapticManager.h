// Plays the game's vibration presets; the vibration setting switches them all on or off.
#pragma once

#include "platform/core/Singleton.h"
#include "platform/haptics/HapticPreset.h"

namespace pelmora {

/// Persistent. Plays the selection preset at every level advance and retry.
class HapticManager : public Singleton<HapticManager> {
  public:
    /// Plays the preset, silent while vibration is off (the engine's haptics switch).
    static void ActivateHaptic(HapticPreset hapticType);
    /// Handler of the level advance and the level retry.
    void OnLevelAdvanceRetry();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};

}  // namespace pelmora
