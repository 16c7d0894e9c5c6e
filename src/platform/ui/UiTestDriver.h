// Test and bot helpers: find interface elements by object name, click them, or tap them with the pointer.
#pragma once

#include "platform/math/MathTypes.h"

#include <string_view>

namespace pelmora {

class Button;
class ScriptedInput;
class Slider;

/// Works on the current engine. Lookups consider active objects only, in creation order.
class UiTestDriver {
  public:
    /// The first active button on an object with the name; null when none.
    static Button* FindButton(std::string_view name);
    /// Runs the click of the named button as a release over it would; false when there is no such active
    /// button or it is not interactable.
    static bool ClickButton(std::string_view name);
    /// The centre of the named object's rectangle in window pixels; false when it has none.
    static bool CenterOf(std::string_view name, Vector2& center);
    /// Scripts a tap (press, then release a frame later) at a window pixel point at unscaled time t.
    static void Tap(ScriptedInput& input, const Vector2& point, double t);
    /// Scripts a tap on the centre of the named object; false (and nothing scripted) when it has no
    /// rectangle. The tap goes through the real pointer handling, so a covered button is not clicked.
    static bool TapButton(ScriptedInput& input, std::string_view name, double t);
    /// Scripts a press at from, steps moves to to over duration seconds, and a release there.
    static void Drag(ScriptedInput& input, const Vector2& from, const Vector2& to, double t, double duration,
                     int steps = 8);
};

}  // namespace pelmora
