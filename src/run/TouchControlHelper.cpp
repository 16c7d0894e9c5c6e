// The first pressed frame has no previous position and so gives no value; release zeroes it at once.
#include "run/TouchControlHelper.h"

#include "platform/input/Input.h"
#include "platform/math/ScalarMath.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace pelmora {

void TouchControlHelper::Start() {
    screenWidth = Screen::width();
}

void TouchControlHelper::Update() {
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0)) {
        currentFrameMousePos = Input::mousePosition();
    } else {
        horizontalSwipeConstant = 0.0f;
        currentFrameMousePos.reset();
        lastFrameMousePos.reset();
    }
    if (lastFrameMousePos && screenWidth > 0) {
        const float target =
            (currentFrameMousePos->x - lastFrameMousePos->x) / static_cast<float>(screenWidth);
        horizontalSwipeConstant =
            ScalarMath::SmoothDamp(horizontalSwipeConstant, target, horizontalSmoothDampReference,
                                   smoothDampTime, smoothDampMaxVelocity, Time::smoothDeltaTime());
    }
    lastFrameMousePos = currentFrameMousePos;
}

}  // namespace pelmora
