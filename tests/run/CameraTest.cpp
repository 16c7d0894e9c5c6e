// The follow camera pinned at one world x, and the camera list that makes one camera live.
#include "platform/core/Engine.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "run/CameraManager.h"
#include "run/SnapCameraX.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Steps an engine with a brain and a follow camera to read the final view, then checks how the
// camera manager shares out priorities. In the first test the virtual camera places itself from
// the girl and its offset, SnapCameraX overrides x, and the brain's transform shows the result.
// The second reads priorities directly and needs no frame.
constexpr double kFrame = 1.0 / 60.0;

TEST(SnapCameraX, TheFollowCameraFollowsForwardAndUpButNeverSideways) {
    Engine engine;
    CameraBrain& brain = GameObject::Create("Main Camera").AddComponent<CameraBrain>();
    GameObject& girl = GameObject::Create("girl");
    GameObject& cameraObject = GameObject::Create("playerFollowCam");
    VirtualCamera& follow = cameraObject.AddComponent<VirtualCamera>();
    follow.followOffset = Vector3(0.5f, 6.0f, -8.0f);
    // Without damping the camera reaches its place in the same frame, so the view can be compared
    // at once.
    follow.damping = Vector3(0.0f);
    follow.SetFollow(&girl.transform());
    SnapCameraX& snap = cameraObject.AddComponent<SnapCameraX>();
    snap.snapValue = 0.25f;
    for (int i = 0; i < 30; ++i) {
        // She jumps between x = 2 and -2, which would put an unpinned view at 2.5 or -1.5.
        girl.transform().SetPosition({i % 2 == 0 ? 2.0f : -2.0f, 0.1f * i, 0.5f * i});
        engine.Step(kFrame);
        const Vector3 view = brain.transform().position();
        EXPECT_FLOAT_EQ(view.x, 0.25f);
        EXPECT_NEAR(view.y, 0.1f * i + 6.0f, 1e-4f);
        EXPECT_NEAR(view.z, 0.5f * i - 8.0f, 1e-4f);
    }
    snap.SetEnabled(false);
    engine.Step(kFrame);
    // Switching the pin off gives x back to the follow: -2 + 0.5 = -1.5.
    EXPECT_NEAR(brain.transform().position().x, girl.transform().position().x + 0.5f, 1e-4f);
}

TEST(CameraManager, ActivateCameraGivesTheChosenCameraTenAndTheOthersZero) {
    Engine engine;
    CameraManager& manager = GameObject::Create("cameras").AddComponent<CameraManager>();
    VirtualCamera& a = GameObject::Create("a").AddComponent<VirtualCamera>();
    VirtualCamera& b = GameObject::Create("b").AddComponent<VirtualCamera>();
    VirtualCamera& unlisted = GameObject::Create("c").AddComponent<VirtualCamera>();
    unlisted.SetPriority(5);
    manager.virtualCameras = {Ref<VirtualCamera>(a), Ref<VirtualCamera>(b)};
    manager.ActivateCamera(&b);
    EXPECT_EQ(a.priority(), 0);
    EXPECT_EQ(b.priority(), 10);
    // A camera outside the list keeps its own priority.
    EXPECT_EQ(unlisted.priority(), 5);
    manager.ActivateCamera(&a);
    EXPECT_EQ(a.priority(), 10);
    EXPECT_EQ(b.priority(), 0);
}

}  // namespace
}  // namespace pelmora
