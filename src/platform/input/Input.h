// The primary pointer (touch or left mouse button), keys and one game controller, as seen by game code
// during a frame.
#pragma once

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/math/MathTypes.h"

#include <array>
#include <memory>

namespace pelmora {

using KeyStates = std::array<bool, static_cast<size_t>(KeyCode::Count)>;
using GamepadButtonStates = std::array<bool, static_cast<size_t>(GamepadButton::Count)>;

/// The game controller in use (the first one plugged in).
struct GamepadFrame {
    bool connected = false;
    /// The controller in use went away this frame (unplugged, battery out).
    bool lost = false;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};  // -1 to 1
    GamepadButtonStates buttonsHeld{};
    GamepadButtonStates buttonsPressed{};  // went down this frame
};

/// What a backend reports for one frame: where the pointer is, whether it is down, keys and controller.
/// The engine clears the edges (pressed, released, lost) before every Poll.
struct InputFrame {
    bool pointerDown = false;
    Vector2 pointerPosition{0.0f};  // pixels, origin bottom left
    KeyStates keysPressed{};        // went down this frame
    KeyStates keysHeld{};
    KeyStates keysReleased{};  // came up this frame
    GamepadFrame gamepad;
};

/// Source of input: the SDL window or a script. Poll fills the frame's state; it must not allocate.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    /// Called once per frame with the unscaled seconds since start.
    virtual void Poll(double unscaledTime, InputFrame& frame) = 0;
};

/// Per-frame input state of the current engine, read through the static accessors.
class Input {
  public:
    /// Button 0 is the primary pointer; other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// Pointer position in pixels, origin bottom left, z = 0.
    static Vector3 mousePosition();
    /// 1 while the primary pointer is down, else 0.
    static int touchCount();
    static bool GetKeyDown(KeyCode key);
    /// Held down now.
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButton(GamepadButton button);
    /// -1 to 1; 0 without a controller.
    static float GetGamepadAxis(GamepadAxis axis);
    static bool gamepadConnected();
    /// The controller in use went away this frame.
    static bool gamepadLost();

    /// Replaces the backend (null: no input). The engine starts with none.
    void SetBackend(std::unique_ptr<InputBackend> backend);
    InputBackend* backend() const { return backend_.get(); }
    /// Reads the backend and derives pressed/released edges. Called by the engine at frame start.
    void BeginFrame(double unscaledTime);
    const InputFrame& current() const { return current_; }
    bool pointerPressedThisFrame() const { return current_.pointerDown && !previousDown_; }
    bool pointerReleasedThisFrame() const { return !current_.pointerDown && previousDown_; }

  private:
    std::unique_ptr<InputBackend> backend_;
    InputFrame current_;
    bool previousDown_ = false;
};

}  // namespace pelmora
