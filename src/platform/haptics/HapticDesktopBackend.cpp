// Logged and recorded haptics.
#include "platform/haptics/HapticDesktopBackend.h"

#include "platform/core/Debug.h"

#include <string>

namespace pelmora {

// Records each preset in order after logging it, so callers can check what was played.
void HapticDesktopBackend::Play(HapticPreset preset) {
    Debug::LogDebug("Haptic: " + std::string(HapticPresetName(preset)));
    played_.push_back(preset);
}

}  // namespace pelmora
