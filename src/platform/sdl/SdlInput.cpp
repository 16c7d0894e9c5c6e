// SDL events to the primary pointer and keys; edges are queued so that quick taps survive a frame.
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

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
        default:
            return KeyCode::None;
    }
}

}  // namespace

void SdlInput::SetWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
}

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
            return;
    }
}

void SdlInput::Key(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const auto index = static_cast<size_t>(key);
    held_[index] = down;
    if (down) pressed_[index] = true;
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
    pressed_.fill(false);
}

}  // namespace pelmora
