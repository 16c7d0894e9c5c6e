// Mouse, touch, keyboard and game controller from SDL events, as the engine's primary pointer, keys and
// controller.
#pragma once

#include "platform/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace pelmora {

/// The left mouse button and the first finger are the primary pointer. A press and a release that
/// arrive within one frame are reported over two frames, so the press is never lost.
class SdlInput : public InputBackend {
  public:
    /// Starts SDL's game controller support (controllers plugged in already arrive as events).
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    /// Window size in pixels, for the flip to a bottom-left origin and for touch coordinates.
    void SetWindowSize(int width, int height);
    /// Takes one SDL event (called by SdlWindow::PumpEvents).
    void HandleEvent(const SDL_Event& event);
    void Poll(double unscaledTime, InputFrame& frame) override;

  private:
    void QueueState(bool down);
    void Key(KeyCode key, bool down);
    void HandleControllerEvent(const SDL_Event& event);

    int width_ = 540;
    int height_ = 960;
    Vector2 position_{0.0f};
    bool down_ = false;
    // Pointer states not yet reported, oldest first; Poll hands out one per frame.
    std::array<bool, 8> queue_{};
    int queued_ = 0;
    long long fingerId_ = -1;
    KeyStates held_{};
    KeyStates pressed_{};
    KeyStates released_{};
    _SDL_GameController* controller_ = nullptr;
    int controllerId_ = -1;  // its joystick instance id
    bool controllersStarted_ = false;
    GamepadFrame pad_;
};

}  // namespace pelmora
