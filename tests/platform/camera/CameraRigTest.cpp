// The virtual camera rig through the engine loop: priorities, blends, damping and stage extensions.
#include "platform/core/Engine.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraExtension.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pelmora {
namespace {

using test::kFrame;

struct RigScene {
    Engine engine;
    CameraBrain& brain = GameObject::Create("Main Camera").AddComponent<CameraBrain>();

    VirtualCamera& Camera(const char* name, int priority, const Vector3& position) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }
    void Run(double seconds) { test::StepSeconds(engine, seconds); }
};

TEST(CameraRig, TheEnabledCameraWithTheHighestPriorityIsLiveAlongThePriorityLadder) {
    RigScene scene;
    // With cuts the new camera's view is reached in the very frame of the change, so the position
    // can be checked right after one step.
    scene.brain.blendStyle = CameraBlendStyle::Cut;
    VirtualCamera& follow = scene.Camera("playerFollowCam", 10, {0, 0, 0});
    VirtualCamera& gameEndFollow = scene.Camera("gameEndFollowCam", 0, {1, 0, 0});
    VirtualCamera& gameEnd = scene.Camera("gameEndCam", 0, {2, 0, 0});
    VirtualCamera& closing = scene.Camera("closingCam", 0, {3, 0, 0});
    // A priority change shows when the brain next updates, so each look at the live camera steps
    // one frame first.
    const auto live = [&] {
        scene.engine.Step(kFrame);
        return scene.brain.activeVirtualCamera();
    };
    EXPECT_EQ(live(), &follow);
    gameEndFollow.SetPriority(50);
    EXPECT_EQ(live(), &gameEndFollow);
    gameEnd.SetPriority(100);
    EXPECT_EQ(live(), &gameEnd);
    closing.SetPriority(200);
    EXPECT_EQ(live(), &closing);
    EXPECT_EQ(scene.brain.transform().position(), Vector3(3, 0, 0));
    closing.SetEnabled(false);  // a disabled camera never shows, whatever its priority
    EXPECT_EQ(live(), &gameEnd);
    gameEnd.SetPriority(50);  // tie with gameEndFollow: the more recently enabled wins
    EXPECT_EQ(live(), &gameEnd);
    // Switching off and on again makes this camera the more recently enabled of the two at
    // priority 50. No frame runs in between, so the toggle alone has to renew its place.
    gameEndFollow.SetEnabled(false);
    gameEndFollow.SetEnabled(true);
    EXPECT_EQ(live(), &gameEndFollow);
}

TEST(CameraRig, AChangeOfLiveCameraBlendsWithAnEaseInOutOverTheConfiguredTime) {
    RigScene scene;
    VirtualCamera& a = scene.Camera("A", 10, {0, 0, 0});
    VirtualCamera& b = scene.Camera("B", 0, {10, 0, 0});
    b.fieldOfView = 40.0f;
    scene.engine.Step(kFrame);
    EXPECT_EQ(scene.brain.state().position, Vector3(0, 0, 0));  // the first view is a cut
    b.SetPriority(20);
    scene.Run(0.25);
    // Ease in-out: a quarter of the time covers less than a quarter of the way.
    EXPECT_GT(scene.brain.state().position.x, 0.5f);
    // A linear blend would already be at 2.5 here.
    EXPECT_LT(scene.brain.state().position.x, 2.0f);
    scene.Run(0.25);
    // Half the time gives half the way, since the ease is symmetric. The tolerance covers the
    // frame steps not landing exactly on 0.5 s.
    EXPECT_NEAR(scene.brain.state().position.x, 5.0f, 0.3f);
    // The lens blends along with the position: 50 is midway between B's 40 and the 60 that A has
    // by default.
    EXPECT_NEAR(scene.brain.state().fieldOfView, 50.0f, 1.5f);
    EXPECT_TRUE(scene.brain.isBlending());
    // 1.05 s in all, just past the default blend time of one second. From then on the view is
    // exactly B's, not merely close to it.
    scene.Run(0.55);
    EXPECT_FALSE(scene.brain.isBlending());
    EXPECT_EQ(scene.brain.state().position, Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(scene.brain.state().fieldOfView, 40.0f);
    // A shorter configured blend is over sooner.
    scene.brain.blendDuration = 0.2f;
    // 30 beats B's 20, so the view goes back to A; 0.25 s is enough for the 0.2 s blend.
    a.SetPriority(30);
    scene.Run(0.25);
    EXPECT_EQ(scene.brain.transform().position(), Vector3(0, 0, 0));
}

TEST(CameraRig, TheBrainHandsItsBlendedLensToTheDrawingCameraOnItsObject) {
    RigScene scene;
    pelmora::Camera& lens = scene.brain.gameObject().AddComponent<pelmora::Camera>();
    VirtualCamera& wide = scene.Camera("wide", 10, {0, 0, 0});
    wide.fieldOfView = 70.0f;
    // The drawing camera is never set directly: one step has to carry the field of view from the
    // virtual camera through the brain to it.
    scene.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(lens.fieldOfView, 70.0f);
}

TEST(CameraRig, FollowDampingCoversNinetyNinePercentInItsTimeAtAnyFrameRate) {
    // The same second is run in 30 long steps and in 120 short ones. Damping that took a fixed
    // share per frame would end at different places.
    for (double frame : {1.0 / 30.0, 1.0 / 120.0}) {
        Engine engine;
        GameObject& girl = GameObject::Create("Girl");
        VirtualCamera& camera = GameObject::Create("Cam").AddComponent<VirtualCamera>();
        camera.followOffset = {0, 2, -5};
        // Damping is set per axis, in seconds: x and y follow at once, z takes one second.
        camera.damping = {0.0f, 0.0f, 1.0f};
        camera.SetFollow(&girl.transform());
        engine.Step(frame);
        EXPECT_EQ(camera.state().position, Vector3(0, 2, -5));  // no damping on the first update
        girl.transform().SetPosition({4, 0, 10});
        // Adding 0.5 before the cast rounds to the nearest whole count, so a quotient just under
        // 30 does not lose a frame.
        for (int i = 0; i < static_cast<int>(1.0 / frame + 0.5); ++i) engine.Step(frame);
        EXPECT_FLOAT_EQ(camera.state().position.x, 4.0f);  // undamped axis
        // The camera starts at z = -5 and is drawn to 10 - 5 = 5, a way of 10. After the damping
        // time 99% of it is done, which leaves it at 4.9.
        EXPECT_NEAR(camera.state().position.z, -5.0f + 10.0f * 0.99f, 1e-3f) << "frame " << frame;
    }
}

TEST(CameraRig, AimTurnsTheCameraToFaceItsLookAtTarget) {
    RigScene scene;
    VirtualCamera& camera = scene.Camera("Cam", 10, {0, 0, 0});
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({5, 0, 5});
    camera.SetLookAt(&target.transform());
    scene.engine.Step(kFrame);
    const Vector3 forward = scene.brain.transform().forward();
    // The dot product of two unit vectors is 1 just when they point the same way, here halfway
    // between +x and +z.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(Vector3(1, 0, 1))), 1.0f, 1e-4f);
}

// Holds the camera at a fixed world x after the body stage and records the stages it saw.
class PinX : public CameraExtension {
  public:
    float snapValue = 0.0f;
    std::vector<CameraStage> stages;
    // Called once per stage with the state so far. Changing x at the body stage, before the aim,
    // is what lets the aim turn from the pinned place; done at the end, the camera would look
    // along a line worked out from another position.
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        if (stage == CameraStage::Body) state.position.x = snapValue;
    }
};

TEST(CameraRig, AnExtensionThatPinsXAfterTheBodyStageKeepsTheCameraFromMovingSideways) {
    RigScene scene;
    GameObject& girl = GameObject::Create("Girl");
    VirtualCamera& camera = scene.Camera("Follow", 10, {0, 0, 0});
    camera.followOffset = {0, 3, -6};
    camera.damping = {0, 0, 0};
    camera.aimDamping = 0.0f;
    camera.SetFollow(&girl.transform());
    camera.SetLookAt(&girl.transform());
    PinX& pin = camera.gameObject().AddComponent<PinX>();
    pin.snapValue = 0.5f;
    scene.engine.Step(kFrame);
    // One frame gives each stage exactly once and in this order, so the camera is not evaluated
    // twice in a step.
    EXPECT_EQ(pin.stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                                    CameraStage::Finalize}));
    for (int i = 1; i <= 60; ++i) {
        // The girl sways up to 2 units to each side and walks 0.2 forward per frame, so a pin that
        // leaks would show in x at once.
        girl.transform().SetPosition({2.0f * std::sin(i * 0.1f), 0.0f, i * 0.2f});
        scene.engine.Step(kFrame);
        EXPECT_FLOAT_EQ(scene.brain.state().position.x, 0.5f);
        EXPECT_FLOAT_EQ(scene.brain.state().position.z, i * 0.2f - 6.0f);  // still follows forward
    }
    // The aim stage worked from the pinned position: the camera looks back towards the girl's side.
    const Vector3 toGirl = glm::normalize(girl.transform().position() - scene.brain.state().position);
    EXPECT_NEAR(glm::dot(scene.brain.transform().forward(), toGirl), 1.0f, 1e-3f);
    pin.SetEnabled(false);  // a disabled extension is skipped
    scene.engine.Step(kFrame);
    // With no damping and no sideways offset, x jumps straight to the girl's. After 60 steps that
    // is 2 sin(6), about -0.56, well away from the pinned 0.5.
    EXPECT_FLOAT_EQ(scene.brain.state().position.x, girl.transform().position().x);
}

TEST(CameraRig, ACameraWithoutTargetsShowsItsOwnTransformAndARemovedTargetIsDropped) {
    RigScene scene;
    GameObject& parent = GameObject::Create("Player");
    VirtualCamera& camera = scene.Camera("Child", 10, {0, 0, 0});
    // The camera sits at the parent's origin, so moving the parent to z = 7 has to show as the
    // camera's world position.
    camera.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({0, 0, 7});
    scene.engine.Step(kFrame);
    EXPECT_EQ(scene.brain.state().position, Vector3(0, 0, 7));
    GameObject& girl = GameObject::Create("Girl");
    camera.SetFollow(&girl.transform());
    // The camera still refers to the girl when she is destroyed; after the next frame it must hold
    // null instead of a dead target.
    scene.engine.Destroy(girl);
    scene.engine.Step(kFrame);
    EXPECT_EQ(camera.follow(), nullptr);
    scene.engine.Step(kFrame);
    EXPECT_EQ(scene.brain.state().position, Vector3(0, 0, 7));
}

TEST(CameraRig, ExtensionsAddedOrRemovedBetweenFramesTakePartFromTheNextFrameOn) {
    RigScene scene;
    VirtualCamera& camera = scene.Camera("Cam", 10, {0, 0, 0});
    scene.engine.Step(kFrame);
    PinX& first = camera.gameObject().AddComponent<PinX>();
    first.snapValue = 0.5f;
    scene.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(scene.brain.state().position.x, 0.5f);
    PinX& second = camera.gameObject().AddComponent<PinX>();
    second.snapValue = 2.0f;
    scene.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(scene.brain.state().position.x, 2.0f);  // the later component has the last word
    // The first out at the end of a frame and another in before the next: as many components as before
    // (the newcomer may even sit where the first was in memory), but not the same ones nor in that order.
    scene.engine.Destroy(first);
    scene.engine.Step(kFrame);
    PinX& third = camera.gameObject().AddComponent<PinX>();
    third.snapValue = -1.0f;
    scene.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(scene.brain.state().position.x, -1.0f);
    EXPECT_EQ(third.stages.size(), 4u);
    EXPECT_EQ(second.stages.size(), 12u);  // every stage of the three frames since it was added
}

TEST(CameraRig, ANewDampingTimeOrFrameTimeTakesEffectOnTheVeryNextFrame) {
    Engine engine;
    GameObject& girl = GameObject::Create("Girl");
    VirtualCamera& camera = GameObject::Create("Cam").AddComponent<VirtualCamera>();
    camera.followOffset = {0, 0, 0};
    camera.damping = {1.0f, 1.0f, 1.0f};
    camera.SetFollow(&girl.transform());
    engine.Step(kFrame);
    const auto fraction = [](float dampTime, double frame) {
        return 1.0f - std::exp(-4.60517019f * static_cast<float>(frame) / dampTime);
    };
    girl.transform().SetPosition({0, 0, 10});
    float z = 0.0f;
    const struct {
        float dampTime;
        double frame;
    } steps[] = {{1.0f, kFrame}, {1.0f, kFrame}, {0.25f, kFrame}, {0.25f, 2 * kFrame}, {1.0f, 2 * kFrame}};
    for (const auto& step : steps) {
        camera.damping.z = step.dampTime;
        engine.Step(step.frame);
        z += (10.0f - z) * fraction(step.dampTime, step.frame);
        EXPECT_FLOAT_EQ(camera.state().position.z, z) << step.dampTime << " s at " << step.frame;
    }
    camera.damping.z = 0.0f;  // no damping: straight onto the target
    engine.Step(kFrame);
    EXPECT_EQ(camera.state().position.z, 10.0f);
}

}  // namespace
}  // namespace pelmora
