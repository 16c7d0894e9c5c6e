// Game controller buttons and sticks the engine reports; names double as the text of input scripts.
#pragma once

#include <optional>
#include <string_view>

namespace pelmora {

/// Buttons in the layout of SDL's game controller database (A at the bottom of the face buttons).
enum class GamepadButton { A, B, X, Y, Back, Start, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

/// The left stick's axes, -1 to 1 (x to the right, y down as the controller reports it).
enum class GamepadAxis { LeftX, LeftY, Count };

/// The button with the name ("A", "DPadLeft"; exact, case-sensitive), or nothing.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
/// The axis with the name ("LeftX", "LeftY"), or nothing.
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

}  // namespace pelmora
