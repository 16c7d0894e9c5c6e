#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace pelmora {
namespace {
const Input& State() {
    return Engine::Current().input();
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().pointerPressedThisFrame();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && State().current().pointerDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().pointerReleasedThisFrame();
}
Vector3 Input::mousePosition() {
    return Vector3(State().current().pointerPosition, 0.0f);
}
int Input::touchCount() {
    return State().current().pointerDown ? 1 : 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return State().current().keysPressed[static_cast<size_t>(key)];
}
bool Input::GetKey(KeyCode key) {
    return State().current().keysHeld[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return State().current().keysReleased[static_cast<size_t>(key)];
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    return State().current().gamepad.buttonsPressed[static_cast<size_t>(button)];
}
bool Input::GetGamepadButton(GamepadButton button) {
    return State().current().gamepad.buttonsHeld[static_cast<size_t>(button)];
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    return State().current().gamepad.axes[static_cast<size_t>(axis)];
}
bool Input::gamepadConnected() {
    return State().current().gamepad.connected;
}
bool Input::gamepadLost() {
    return State().current().gamepad.lost;
}
void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
    backend_ = std::move(backend);
}

void Input::BeginFrame(double unscaledTime) {
    previousDown_ = current_.pointerDown;
    current_.keysPressed.fill(false);
    current_.keysReleased.fill(false);
    current_.gamepad.buttonsPressed.fill(false);
    current_.gamepad.lost = false;
    if (backend_) backend_->Poll(unscaledTime, current_);
}

}  // namespace pelmora
