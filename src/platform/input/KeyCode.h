// Keyboard keys the engine reports; names double as the text of input scripts ("Space", "N", "Left").
#pragma once

#include <optional>
#include <string_view>

namespace pelmora {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F11,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    Count
};

/// The key with the name (exact, case-sensitive), or nothing. The arrows also answer to "Left",
/// "Right", "Up" and "Down", Return to "Enter".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace pelmora
