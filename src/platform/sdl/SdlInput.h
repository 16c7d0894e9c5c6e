// Mouse, touch and keyboard from SDL events, as the engine's primary pointer and keys.
#pragma once

#include "platform/input/Input.h"

union SDL_Event;

namespace pelmora {

/// The left mouse button and the first finger are the primary pointer. A press and a release that
/// arrive within one frame are reported over two frames, so the press is never lost.
class SdlInput : public InputBackend {
  public:
    /// Window size in pixels, for the flip to a bottom-left origin and for touch coordinates.
    void SetWindowSize(int width, int height);
    /// Takes one SDL event (called by SdlWindow::PumpEvents).
    void HandleEvent(const SDL_Event& event);
    void Poll(double unscaledTime, InputFrame& frame) override;

  private:
    void QueueState(bool down);
    void Key(KeyCode key, bool down);

    int width_ = 540;
    int height_ = 960;
    Vector2 position_{0.0f};
    bool down_ = false;
    // Pointer states not yet reported, oldest first; Poll hands out one per frame.
    std::array<bool, 8> queue_{};
    int queued_ = 0;
    long long fingerId_ = -1;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> pressed_{};
};

}  // namespace pelmora
