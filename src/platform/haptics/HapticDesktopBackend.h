// Haptics on a machine without a vibration motor: each preset is logged at debug level and recorded.
#pragma once

#include "platform/haptics/HapticBackend.h"

#include <vector>

namespace pelmora {

class HapticDesktopBackend : public HapticBackend {
  public:
    /// Logs "Haptic: <preset>" at debug level and appends the preset to played().
    void Play(HapticPreset preset) override;
    /// Every preset played since creation or the last Clear, oldest first.
    const std::vector<HapticPreset>& played() const { return played_; }
    void Clear() { played_.clear(); }

  private:
    std::vector<HapticPreset> played_;
};

}  // namespace pelmora
