// Pointer handling of the interface: presses, clicks, drags, and "is the pointer over the interface".
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"

#include <functional>

namespace pelmora {

class Button;
class Engine;
class GameObject;
class ScrollRect;
class Slider;
class UiSystem;

/// Reads the engine's pointer at the start of every frame, before any game Update, and drives the
/// elements: a press on a button gives it the pressed look, a release over the same button clicks it;
/// a press on a slider sets its value and dragging moves it; dragging a scroll view more than
/// dragThreshold pixels scrolls it (and cancels the press of a button inside it).
class EventSystem : public EngineModule {
  public:
    explicit EventSystem(Engine& engine);

    /// Pixels the pointer must travel before a press becomes a scroll drag.
    float dragThreshold = 10.0f;
    /// Called after the pointer has clicked an interactable button (after its own listeners); empty
    /// by default. Lets the game give every press one sound without touching each button.
    std::function<void(Button&)> onButtonClicked;

    /// The event system of the current engine.
    static EventSystem& Current();
    /// True when a raycast target of an active canvas lies under the current pointer position of the
    /// current engine (pressed or not).
    static bool IsPointerOverUIObject();
    /// The same for this engine.
    bool IsPointerOverUI();
    /// The topmost raycast target's object under a window pixel point, or null.
    GameObject* RaycastAt(const Vector2& screenPoint);

    /// Keyboard focus: the button a submit clicks, drawn with a ring. Only a reachable button holds it;
    /// a pointer press drops it, so pointer play never shows a ring.
    Button* focusedButton() const;
    /// Moves the focus to the next (step > 0) or previous reachable button in reading order (top row
    /// first, left to right), wrapping round; from no focus to the first (or the last).
    void MoveFocus(int step);
    /// Clicks the button as a tap would: its listeners (when interactable), then onButtonClicked.
    void Click(Button& button);
    /// Clicks the focused button as a tap would; false when no button has focus.
    bool SubmitFocus();
    void ClearFocus();
    /// Interactable, and a tap at its centre would reach it (no other element lies on top there).
    bool IsReachable(const Button& button);

    void OnFrameBegin() override;

  private:
    void OnPress(const Vector2& p);
    void OnHold(const Vector2& p);
    void OnRelease(const Vector2& p);
    bool IsOverButton(const Vector2& p, const Button& button);

    Engine& engine_;
    UiSystem& ui_;
    Ref<Button> pressedButton_;
    Ref<Slider> slider_;
    Ref<ScrollRect> scroll_;
    Vector2 pressPosition_{0.0f};
};

}  // namespace pelmora
