// Size of the game's screen in pixels (the window's, or the headless stand-in of the same size).
#pragma once

namespace pelmora {

class Screen {
  public:
    static int width();
    static int height();
    /// Whether the window covers the whole display. Setting it asks the window to follow (the size it
    /// then takes arrives as a resize); headless it is kept and nothing else changes.
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
};

}  // namespace pelmora
