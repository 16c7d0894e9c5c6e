// The vibration presets the game plays.
#pragma once

#include <string_view>

namespace pelmora {

enum class HapticPreset { Selection, Warning, LightImpact, SoftImpact };

/// The member name as text ("LightImpact").
constexpr std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}

}  // namespace pelmora
