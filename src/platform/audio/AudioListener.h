// The global sound switch: pausing holds every sound of the game where it is.
#pragma once

namespace pelmora {

class AudioListener {
  public:
    /// Pauses (true) or resumes (false) all sound of the current engine; playing sources stay playing.
    static void SetPause(bool paused);
    static bool pause();
};

}  // namespace pelmora
