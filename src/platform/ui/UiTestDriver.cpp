#include "platform/ui/UiTestDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace pelmora {
namespace {

// Names need not be unique: the first match in the engine's order wins, and null means no match.
template <class T>
T* FindNamed(std::string_view name) {
    for (T* found : Engine::Current().FindObjectsOfType<T>()) {
        if (found->gameObject().name() == name) return found;
    }
    return nullptr;
}

}  // namespace

Button* UiTestDriver::FindButton(std::string_view name) {
    return FindNamed<Button>(name);
}

bool UiTestDriver::ClickButton(std::string_view name) {
    Button* button = FindButton(name);
    return button && button->Click();
}

bool UiTestDriver::CenterOf(std::string_view name, Vector2& center) {
    // Looks for any RectTransform with the name, so TapButton also works on objects that are not
    // buttons.
    RectTransform* rect = FindNamed<RectTransform>(name);
    if (!rect) return false;
    const ScreenRect r = rect->GetScreenRect();
    center = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

void UiTestDriver::Tap(ScriptedInput& input, const Vector2& point, double t) {
    input.Push({t, ScriptedEvent::Type::Down, point, KeyCode::None});
    input.Push({t, ScriptedEvent::Type::Up, point, KeyCode::None});
}

bool UiTestDriver::TapButton(ScriptedInput& input, std::string_view name, double t) {
    Vector2 center;
    if (!CenterOf(name, center)) return false;
    Tap(input, center, t);
    return true;
}

void UiTestDriver::Drag(ScriptedInput& input, const Vector2& from, const Vector2& to, double t,
                        double duration, int steps) {
    // At least one move is needed to reach the target, and it keeps the division below from being
    // by zero.
    steps = std::max(1, steps);
    input.Push({t, ScriptedEvent::Type::Down, from, KeyCode::None});
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        // Moves are spaced evenly in time and distance: 4 steps over 1 second fall at 0.25, 0.5,
        // 0.75 and 1, the last one already at the end point. The release follows at that same
        // time, so it is pushed after the moves.
        input.Push({t + duration * f, ScriptedEvent::Type::Move, from + (to - from) * f, KeyCode::None});
    }
    input.Push({t + duration, ScriptedEvent::Type::Up, to, KeyCode::None});
}

}  // namespace pelmora
