// What the keyboard and a game controller mean to the game, beside the steering (which the touch helper
// reads): taps, closing, pausing, moving the keyboard focus and switching fullscreen.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pelmora {

class Button;
class EventSystem;

/// Persistent, made after GameManager so that it sees a key in the same frame after GameManager did.
/// - Tap: Return or controller A (Space too while paused or a button has focus): resumes from the pause
///   card, else presses the focused button, else starts the run.
/// - Close: Escape or controller B presses the close button of the open panel; Escape and Start
///   pause when there is none (and resume when paused).
/// - Focus: Tab (Shift+Tab back), Up/Down and the d-pad; Left/Right too while the run is not on, when
///   they steer nothing.
/// - F11 or Alt+Return: fullscreen on or off.
class DesktopControls : public Component {
  public:
    /// Object names of the close buttons of the panels (the wardrobe's X, the advert's X).
    std::vector<std::string> closeButtonNames;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void HandleFullScreen();
    void HandleTap(EventSystem& events);
    void HandleClose(EventSystem& events);
    void HandleFocus(EventSystem& events);
    Button* OpenPanelCloseButton(EventSystem& events) const;
};

}  // namespace pelmora
