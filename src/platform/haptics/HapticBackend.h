// The contract between the engine's haptics and a vibration output.
#pragma once

#include "platform/haptics/HapticPreset.h"

namespace pelmora {

class HapticBackend {
  public:
    virtual ~HapticBackend() = default;
    /// Plays the preset now; called only while haptics are enabled.
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace pelmora
