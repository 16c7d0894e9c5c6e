// The first pressed frame has no previous position and so gives no value; release zeroes it at once.
#include "run/TouchControlHelper.h"

#include "platform/input/Input.h"
#include "platform/math/ScalarMath.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

float KeySteer(KeyCode left, KeyCode right) {
    return (Input::GetKey(right) ? 1.0f : 0.0f) - (Input::GetKey(left) ? 1.0f : 0.0f);
}

// -1 (left) to 1 (right) from the arrows, A/D, the d-pad and the left stick.
float SteerInput() {
    float steer = KeySteer(KeyCode::LeftArrow, KeyCode::RightArrow) + KeySteer(KeyCode::A, KeyCode::D);
    steer += (Input::GetGamepadButton(GamepadButton::DPadRight) ? 1.0f : 0.0f) -
             (Input::GetGamepadButton(GamepadButton::DPadLeft) ? 1.0f : 0.0f);
    const float stick = Input::GetGamepadAxis(GamepadAxis::LeftX);
    const float dead = TouchControlHelper::stickDeadZone;
    if (std::abs(stick) > dead) steer += std::copysign((std::abs(stick) - dead) / (1.0f - dead), stick);
    return std::clamp(steer, -1.0f, 1.0f);
}

}  // namespace

void TouchControlHelper::Start() {
    screenWidth = Screen::width();
}

void TouchControlHelper::Update() {
    const bool pressed = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0);
    const float steer = pressed ? 0.0f : SteerInput();
    if (pressed) {
        currentFrameMousePos = Input::mousePosition();
    } else {
        currentFrameMousePos.reset();
        lastFrameMousePos.reset();
        if (steer == 0.0f) horizontalSwipeConstant = 0.0f;
    }
    if (lastFrameMousePos && screenWidth > 0) {
        Smooth((currentFrameMousePos->x - lastFrameMousePos->x) / static_cast<float>(screenWidth));
    } else if (steer != 0.0f) {
        // The travel a steady finger makes in this frame's real time, as the pointer would report it.
        Smooth(steer * keyDragSpeed * Time::unscaledDeltaTime());
    }
    lastFrameMousePos = currentFrameMousePos;
}

void TouchControlHelper::Smooth(float target) {
    horizontalSwipeConstant =
        ScalarMath::SmoothDamp(horizontalSwipeConstant, target, horizontalSmoothDampReference, smoothDampTime,
                               smoothDampMaxVelocity, Time::smoothDeltaTime());
}

}  // namespace pelmora
