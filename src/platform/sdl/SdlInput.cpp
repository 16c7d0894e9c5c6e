// SDL events to the primary pointer and keys; edges are queued so that quick taps survive a frame.
#include "platform/sdl/SdlInput.h"

#include "platform/core/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

namespace pelmora {
namespace {

KeyCode KeyFromSym(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    switch (sym) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

std::optional<GamepadButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// SDL's axis range is -32768 to 32767.
float AxisValue(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

SdlInput::SdlInput() {
    // Without the subsystem (no joystick support in this SDL) the game plays on without a controller.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) Debug::LogDebug(std::string("no game controllers: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// When all eight slots are taken the state is not queued, but down_ still follows it, so Poll ends
// on the current state once the queue has drained.
void SdlInput::QueueState(bool down) {
    down_ = down;
    if (queued_ < static_cast<int>(queue_.size())) queue_[static_cast<size_t>(queued_++)] = down;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    const auto mousePosition = [this](int x, int y) {
        return Vector2(static_cast<float>(x), static_cast<float>(height_ - y));
    };
    const auto fingerPosition = [this](float x, float y) {
        return Vector2(x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            position_ = mousePosition(e.button.x, e.button.y);
            QueueState(e.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && fingerId_ < 0)
                position_ = mousePosition(e.motion.x, e.motion.y);
            return;
        case SDL_FINGERDOWN:
            if (fingerId_ >= 0) return;
            fingerId_ = static_cast<long long>(e.tfinger.fingerId);
            position_ = fingerPosition(e.tfinger.x, e.tfinger.y);
            QueueState(true);
            return;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != fingerId_) return;
            position_ = fingerPosition(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERUP) {
                fingerId_ = -1;
                QueueState(false);
            }
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0) Key(KeyFromSym(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return;
        default:
            HandleControllerEvent(e);
            return;
    }
}

void SdlInput::Key(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const auto index = static_cast<size_t>(key);
    held_[index] = down;
    (down ? pressed_ : released_)[index] = true;
}

// The first controller plugged in is the one in use until it goes; one plugged in after that takes over.
void SdlInput::HandleControllerEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (controller_) return;
            controller_ = SDL_GameControllerOpen(e.cdevice.which);
            if (!controller_) return;
            controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
            pad_.connected = true;
            Debug::Log(std::string("Game controller connected: ") + SDL_GameControllerName(controller_));
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (!controller_ || e.cdevice.which != controllerId_) return;
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            pad_ = GamepadFrame{.connected = false, .lost = true};
            Debug::Log("Game controller disconnected");
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (!controller_ || e.caxis.which != controllerId_) return;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad_.axes[0] = AxisValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad_.axes[1] = AxisValue(e.caxis.value);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!controller_ || e.cbutton.which != controllerId_) return;
            if (const auto button = ButtonFromSdl(e.cbutton.button)) {
                const auto index = static_cast<size_t>(*button);
                pad_.buttonsHeld[index] = e.type == SDL_CONTROLLERBUTTONDOWN;
                if (e.type == SDL_CONTROLLERBUTTONDOWN) pad_.buttonsPressed[index] = true;
            }
            return;
        default:
            return;
    }
}

void SdlInput::Poll(double /*unscaledTime*/, InputFrame& frame) {
    // One queued pointer state per frame, so a press and release within a frame span two frames.
    if (queued_ > 0) {
        frame.pointerDown = queue_[0];
        for (int i = 1; i < queued_; ++i) queue_[static_cast<size_t>(i - 1)] = queue_[static_cast<size_t>(i)];
        --queued_;
    } else {
        frame.pointerDown = down_;
    }
    frame.pointerPosition = position_;
    frame.keysPressed = pressed_;
    frame.keysHeld = held_;
    frame.keysReleased = released_;
    frame.gamepad = pad_;
    pressed_.fill(false);
    released_.fill(false);
    pad_.buttonsPressed.fill(false);
    pad_.lost = false;
}

}  // namespace pelmora
