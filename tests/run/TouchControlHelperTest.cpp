// The horizontal swipe value from a scripted finger: no value on the first pressed frame, smoothing, release.
#include "run/RunnerTestScene.h"

#include "platform/math/ScalarMath.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using testing::RunnerScene;

TEST(TouchControlHelper, TheFirstPressedFrameGivesNoValueAndTheNextGivesTheSmoothedTravel) {
    RunnerScene scene;
    scene.Down(270.0f);
    scene.Step();
    EXPECT_EQ(scene.touch.horizontalSwipeConstant, 0.0f);
    EXPECT_TRUE(scene.touch.currentFrameMousePos.has_value());

    scene.Move(270.0f + 54.0f);  // a tenth of the 540-pixel screen in one frame
    float velocity = 0.0f;
    const float expected = ScalarMath::SmoothDamp(0.0f, 0.1f, velocity, 0.05f, 360.0f, 1.0f / 60.0f);
    scene.Step();
    EXPECT_NEAR(scene.touch.horizontalSwipeConstant, expected, 1e-5f);
    EXPECT_GT(scene.touch.horizontalSwipeConstant, 0.0f);
    EXPECT_LT(scene.touch.horizontalSwipeConstant, 0.1f);
}

TEST(TouchControlHelper, MovingLeftGivesANegativeValueAndReleaseZeroesItAtOnce) {
    RunnerScene scene;
    scene.Down(400.0f);
    scene.Step();
    for (int i = 1; i <= 5; ++i) {
        scene.Move(400.0f - 20.0f * i);
        scene.Step();
    }
    EXPECT_LT(scene.touch.horizontalSwipeConstant, 0.0f);
    scene.Up();
    scene.Step();
    // Exact equality is intended: the release sets zero directly, whereas a damped return would
    // leave a small negative remainder after one frame.
    EXPECT_EQ(scene.touch.horizontalSwipeConstant, 0.0f);
    EXPECT_FALSE(scene.touch.currentFrameMousePos.has_value());
    EXPECT_FALSE(scene.touch.lastFrameMousePos.has_value());
}

TEST(TouchControlHelper, AHeldStillFingerSettlesTowardsZero) {
    RunnerScene scene;
    scene.Down(100.0f);
    scene.Step();
    scene.Move(200.0f);
    scene.Step();
    const float afterFlick = scene.touch.horizontalSwipeConstant;
    // No event is queued for these 60 frames, so travel per frame is zero and the value decays.
    scene.Step(60);  // finger held where it is
    EXPECT_GT(afterFlick, 0.0f);
    EXPECT_NEAR(scene.touch.horizontalSwipeConstant, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace pelmora
