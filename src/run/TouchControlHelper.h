// Turns the primary pointer into the horizontal swipe value: smoothed sideways finger travel per frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <optional>

namespace pelmora {

/// Must run its Update before the runner reads the value (it is added to the player root first). While
/// no pointer is pressed, the keyboard's and controller's steering stand in for a finger.
class TouchControlHelper : public Component {
  public:
    static constexpr float smoothDampTime = 0.05f;          // seconds
    static constexpr float smoothDampMaxVelocity = 360.0f;  // screen widths per second
    /// A held steering key (arrows, A/D) or stick steers as a finger dragging this many screen widths
    /// a second would; a stick part way over drags slower.
    static constexpr float keyDragSpeed = 0.5f;
    /// Stick travel (of 1) that counts as resting.
    static constexpr float stickDeadZone = 0.25f;

    /// Finger travel since the last frame as a fraction of the screen width, smoothed; positive to the
    /// right, 0 while nothing is pressed. Read-only for other components.
    float horizontalSwipeConstant = 0.0f;
    int screenWidth = 0;
    std::optional<Vector3> currentFrameMousePos;
    std::optional<Vector3> lastFrameMousePos;
    float horizontalSmoothDampReference = 0.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Smooth(float target);
};

}  // namespace pelmora
