// A pressable interface element: click listeners, interactable switch and a pressed look.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/ui/UiEvent.h"

namespace pelmora {

class Graphic;

/// Clicked when the pointer goes down and comes up again over it (over any raycast target of its
/// subtree) while it is interactable. Its look tints targetGraphic (by default the graphic on the same
/// object): normalColor, pressedColor while held down over it, disabledColor when not interactable.
class Button : public Component {
  public:
    bool interactable = true;
    UiEvent<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    /// Interactable, enabled, active, and no canvas group above it switches interaction off.
    bool IsInteractable() const;
    /// Runs the click listeners when interactable; returns whether it did.
    bool Click();
    /// Held down with the pointer over it (set by the pointer handling).
    bool isPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }
    /// Tints the target graphic for the current state (done by the interface system before drawing).
    void RefreshLook();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

/// True when no enabled canvas group on the object or above it switches interaction off.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace pelmora
