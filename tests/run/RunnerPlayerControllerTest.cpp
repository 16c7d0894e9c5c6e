// The runner through the loop: forward travel, sideways travel from finger travel, the cap, lean, clamp,
// probes.
#include "run/RunnerTestScene.h"

#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelmora {
namespace {

using testing::RunnerScene;

// The runner splits its movement: the root travels forward at the player speed while its child,
// the movee, takes the sideways travel. The tests place a finger, move it and step frame by frame,
// then read the two transforms, and for the probes the reports and the remembered objects. In this
// first one, 60 frames at speed 6 add up to one second and 6 units, with a small tolerance for the
// summed frame times.
TEST(RunnerPlayerController, TheRootRunsForwardAtThePlayerSpeed) {
    RunnerScene scene;
    scene.runner.SetPlayerSpeed(6.0f);
    scene.Step(60);
    EXPECT_NEAR(scene.root.transform().position().z, 6.0f, 1e-3f);
    EXPECT_EQ(scene.root.transform().position().x, 0.0f);
}

// A fifth of the width at ten units per width gives 0.2 x 10 = 2 units.
TEST(RunnerPlayerController, ASlowDragMovesTenUnitsPerScreenWidthOfFingerTravel) {
    RunnerScene scene;
    const float width = scene.screenWidth();
    scene.Down(100.0f);
    // The press gets a frame of its own, so that the travel is measured from 100 and the first
    // move is not lost.
    scene.Step();
    for (int i = 1; i <= 60; ++i) {  // a fifth of the screen width over one second
        scene.Move(100.0f + width * 0.2f * static_cast<float>(i) / 60.0f);
        scene.Step();
    }
    scene.Step(30);  // held still while the smoothing settles
    EXPECT_NEAR(scene.moveeX(), 2.0f, 0.03f);
    EXPECT_EQ(scene.root.transform().position().x, 0.0f);  // sideways belongs to the movee alone
}

// 270 pixels are half of a 540 pixel screen. That asks for 5 units a frame, while the cap allows
// 15 / 60 = 0.25.
TEST(RunnerPlayerController, AFastFlickIsCappedAtFifteenUnitsPerSecond) {
    RunnerScene scene;
    scene.Down(0.0f);
    scene.Step();
    float largest = 0.0f;
    for (int i = 1; i <= 12; ++i) {  // half the screen per frame asks for 5 units a frame
        const float before = scene.moveeX();
        scene.Move(270.0f * static_cast<float>(i));
        scene.Step();
        const float travelled = scene.moveeX() - before;
        EXPECT_LE(travelled, 15.0f / 60.0f + 1e-5f);
        largest = std::max(largest, travelled);
    }
    // Shows that the cap is really reached. The upper bound alone would also hold for a movee that
    // never moves.
    EXPECT_NEAR(largest, 15.0f / 60.0f, 1e-5f);
}

TEST(RunnerPlayerController, SteeringStandsStillAtTimeScaleZeroAndWorksAgainAfter) {
    RunnerScene scene;
    scene.runner.SetPlayerSpeed(6.0f);
    scene.runner.m_VisualRotatable = true;
    scene.Step(30);  // a settled frame time before the pause
    Time::SetTimeScale(0.0f);
    const Vector3 rootAtPause = scene.root.transform().position();
    scene.Down(100.0f);
    scene.Step();
    for (int i = 1; i <= 60; ++i) {  // a brisk drag across most of the screen
        scene.Move(100.0f + 6.0f * static_cast<float>(i));
        scene.Step();
        // An assertion that ends the test, so one slip during the pause is reported once and not
        // for every later frame.
        ASSERT_EQ(scene.moveeX(), 0.0f) << "frame " << i;
    }
    EXPECT_EQ(scene.root.transform().position(), rootAtPause);
    EXPECT_EQ(scene.root.transform().eulerAngles().y, 0.0f);
    Time::SetTimeScale(1.0f);
    // Ten further moves of 6 pixels are 60 of 540, about 1.1 units. The bound of 0.5 leaves room
    // for what the smoothing still holds back.
    for (int i = 61; i <= 70; ++i) {
        scene.Move(100.0f + 6.0f * static_cast<float>(i));
        scene.Step();
    }
    EXPECT_GT(scene.moveeX(), 0.5f);
}

// The two limits differ, so mixing them up would show. Both drags ask for far more than the road
// allows, and the exact comparisons hold because the clamp sets x to the limit itself.
TEST(RunnerPlayerController, TheMoveeNeverEndsAFrameOutsideTheRoadLimits) {
    RunnerScene scene;
    scene.runner.m_LeftLimit = -2.5f;
    scene.runner.m_RightLimit = 2.0f;
    scene.Down(0.0f);
    scene.Step();
    for (int i = 1; i <= 40; ++i) {
        scene.Move(static_cast<float>(i) * 20.0f);
        scene.Step();
        EXPECT_LE(scene.moveeX(), 2.0f);
    }
    EXPECT_EQ(scene.moveeX(), 2.0f);
    for (int i = 39; i >= 0; --i) {
        scene.Move(static_cast<float>(i) * 13.0f);
        scene.Step();
        EXPECT_GE(scene.moveeX(), -2.5f);
    }
    EXPECT_EQ(scene.moveeX(), -2.5f);
}

// Clearing Active stops the running but not the clamp: x 7 is pulled in to 2 while y and z keep
// their values.
TEST(RunnerPlayerController, WhileInactiveTheRootStandsStillButTheClampStillHolds) {
    RunnerScene scene;
    scene.runner.SetPlayerSpeed(10.0f);
    scene.runner.m_RightLimit = 2.0f;
    scene.runner.Active = false;
    scene.movee.transform().SetLocalPosition({7.0f, 0.5f, 0.25f});
    scene.Down(0.0f);
    scene.Step();
    scene.Move(300.0f);
    scene.Step();
    EXPECT_EQ(scene.root.transform().position(), Vector3(0.0f));
    EXPECT_EQ(scene.movee.transform().localPosition(), Vector3(2.0f, 0.5f, 0.25f));
}

// Disabling the component is stronger than clearing Active: the clamp rests too, so x stays at 7.
// The first frame after enabling brings it back to 2.
TEST(RunnerPlayerController, ADisabledRunnerNeitherMovesNorClamps) {
    RunnerScene scene;
    scene.runner.SetPlayerSpeed(10.0f);
    scene.runner.m_RightLimit = 2.0f;
    scene.runner.SetEnabled(false);
    scene.movee.transform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    scene.Step(3);
    EXPECT_EQ(scene.root.transform().position(), Vector3(0.0f));
    EXPECT_EQ(scene.moveeX(), 7.0f);
    scene.runner.SetEnabled(true);
    scene.Step();
    EXPECT_EQ(scene.moveeX(), 2.0f);
}

TEST(RunnerPlayerController, TheLeanTurnsAgainstTheSwipeOutsideTheDeadZone) {
    struct Case {
        float swipe;
        float yaw;
    };
    // 0.3 and 0.5 both lead to the full 15 degrees, so outside the dead zone only the side of the
    // swipe counts and not its size.
    for (const Case c : {Case{-0.5f, 15.0f}, Case{-0.1f, 0.0f}, Case{0.1f, 0.0f}, Case{0.3f, -15.0f}}) {
        RunnerScene scene;
        scene.runner.m_VisualRotatable = true;
        scene.runner.m_RotateMax = 15.0f;
        scene.runner.m_HorizontalMovee = nullptr;  // only the lean is looked at here
        scene.touch.SetEnabled(false);             // hold the swipe value where the case puts it
        scene.touch.horizontalSwipeConstant = c.swipe;
        // The lean eases towards its target, so it gets two seconds to settle.
        scene.Step(120);
        const float yaw = scene.root.transform().eulerAngles().y;
        // Euler angles come back from 0 to 360, so a lean of -15 reads as 345 and is folded back
        // before comparing.
        const float signedYaw = yaw > 180.0f ? yaw - 360.0f : yaw;
        EXPECT_NEAR(signedYaw, c.yaw, 0.05f) << "swipe " << c.swipe;
    }
}

TEST(RunnerPlayerController, EachProbeReportsANewObjectOnceUntilAnotherIsFoundInBetween) {
    RunnerScene scene;
    constexpr int kLayer = 9;
    // The field is a bit mask, not a layer number, so layer 9 is given as bit 9.
    scene.runner.m_RaycastLayer = 1 << kLayer;
    scene.runner.m_RaycastRadius = 0.5f;
    int reports = 0;
    scene.runner.RadiusHitEvent.push_back([&reports] { ++reports; });
    GameObject& first = GameObject::Create("first");
    first.SetLayer(kLayer);
    first.AddComponent<SphereCollider>();
    GameObject& second = GameObject::Create("second");
    second.SetLayer(kLayer);
    second.AddComponent<SphereCollider>();
    second.SetActive(false);
    // Stands in the same place but outside the mask. It must never be reported.
    GameObject& otherLayer = GameObject::Create("otherLayer");
    otherLayer.AddComponent<SphereCollider>();

    scene.Step(3);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(scene.runner.RadiusHitObject.Get(), &first);
    first.SetActive(false);
    second.SetActive(true);
    scene.Step(2);
    EXPECT_EQ(reports, 2);
    second.SetActive(false);
    // The empty frame does not forget the last object, which is now second. That is why first
    // counts as new when it returns and gives the third report.
    scene.Step();  // nothing found: the remembered object stays
    first.SetActive(true);
    scene.Step();
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(scene.runner.RadiusHitObject.Get(), &first);
}

// The box centre lies 3 units ahead of the root. The sphere ahead starts at 3.4 - 0.2 = 3.2 and so
// reaches into the box, while the one at the root, on the same layer, would be found only if the
// offset were ignored.
TEST(RunnerPlayerController, TheBoxProbeLooksAtTheOffsetBoxOnItsOwnLayer) {
    RunnerScene scene;
    constexpr int kLayer = 10;
    scene.runner.m_BoundingBoxCheckLayer = 1 << kLayer;
    scene.runner.m_RaycastBoxSize = Vector3(0.5f, 1.0f, 0.5f);
    scene.runner.m_RaycastBoxCenterOffset = Vector3(0.0f, 0.0f, 3.0f);
    int reports = 0;
    scene.runner.BoxHitEvent.push_back([&reports] { ++reports; });
    GameObject& ahead = GameObject::Create("ahead");
    ahead.SetLayer(kLayer);
    ahead.transform().SetPosition({0.0f, 0.0f, 3.4f});
    ahead.AddComponent<SphereCollider>().SetRadius(0.2f);
    GameObject& atRoot = GameObject::Create("atRoot");
    atRoot.SetLayer(kLayer);
    atRoot.AddComponent<SphereCollider>().SetRadius(0.2f);
    scene.Step(2);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(scene.runner.BoundingBoxHitObject.Get(), &ahead);
    EXPECT_EQ(scene.runner.RadiusHitObject.Get(), nullptr);  // the sphere probe sees no layer here
}

}  // namespace
}  // namespace pelmora
