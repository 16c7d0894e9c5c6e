// Logged and recorded haptics.
#include "platform/HapticDesktopBackend.h"

#include "platform/Debug.h"

#include <string>

namespace pelmora {

void HapticDesktopBackend::Play(HapticPreset preset) {
    Debug::LogDebug("Haptic: " + std::string(HapticPresetName(preset)));
    played_.push_back(preset);
}

}  // namespace pelmora
