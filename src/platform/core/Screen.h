// Size of the game's screen in pixels (the window's, or the headless stand-in of the same size).
#pragma once

namespace pelmora {

class Screen {
  public:
    static int width();
    static int height();
};

}  // namespace pelmora
