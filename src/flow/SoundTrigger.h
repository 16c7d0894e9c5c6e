// The one-shot sound cues of the game.
#pragma once

#include <optional>
#include <string_view>

namespace pelmora {

/// `Switch`: a settings toggle was pressed.
enum class SoundTrigger : int { Switch = 0 };

/// The cue whose member name is exactly `name`, or nothing.
constexpr std::optional<SoundTrigger> SoundTriggerNamed(std::string_view name) {
    if (name == "Switch") return SoundTrigger::Switch;
    return std::nullopt;
}

}  // namespace pelmora
