// Camera point conversions and main-camera choice, headless.
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelmora {
namespace {

// Checks camera point conversions, sphere visibility and the choice of main camera on engines that
// never open a window. This helper builds each camera on its own object and sets its pose before
// the component is added; the reference it returns points into an object held by the engine passed
// in, so it must not outlive that engine. The conversion tests rely on the default screen of 540
// by 960, whose centre is (270, 480), and on a 60 degree vertical field of view.
Camera& MakeCamera(Engine& engine, const char* name, const Vector3& position, const Vector3& euler) {
    GameObject& go = engine.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    return go.AddComponent<Camera>();
}

TEST(CameraConversions, ScreenPointsRoundTripThroughTheWorld) {
    Engine engine;
    Camera& camera = MakeCamera(engine, "Camera", {1, 5, -4}, {20, 15, 0});
    struct Case {
        bool orthographic;
        Vector3 screen;
    };
    // The z of a screen point is its depth in front of the camera. The cases take in two opposite
    // screen corners, and the tilted, off-origin camera makes a skipped rotation or translation
    // show up.
    const Case cases[] = {{false, {270, 480, 10}},
                          {false, {0, 0, 1}},
                          {false, {540, 960, 35}},
                          {true, {100, 800, 7}},
                          {true, {540, 0, 2}}};
    for (const Case& c : cases) {
        camera.orthographic = c.orthographic;
        const Vector3 world = camera.ScreenToWorldPoint(c.screen);
        const Vector3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2) << c.orthographic;
        EXPECT_NEAR(back.y, c.screen.y, 1e-2) << c.orthographic;
        EXPECT_NEAR(back.z, c.screen.z, 1e-3) << c.orthographic;
    }
}

TEST(CameraConversions, PointsFollowTheGameAxesAndTheScreenSize) {
    Engine engine;
    Camera& camera = MakeCamera(engine, "Camera", {0, 0, 0}, {0, 0, 0});
    // Straight ahead is the screen centre; right and up in the world are right and up on the screen.
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-5);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 270);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 480);
    // The vertical field of view spans the screen height.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 10}).y, 960, 1e-2);
    EXPECT_NEAR(camera.ViewportToWorldPoint({0.5f, 0.5f, 3}).z, 3, 1e-5);
    // A target texture replaces the screen as the pixel space, so the centre x becomes 100 / 2 =
    // 50. Once the target is cleared, the new screen size applies and the centre y is 1920 / 2 =
    // 960.
    camera.targetTexture = RenderTexture::Create("Target", 100, 50);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 10}).x, 50, 1e-3);
    engine.SetScreenSize(1080, 1920);
    camera.targetTexture = nullptr;
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 10}).y, 960, 1e-3);
}

TEST(CameraConversions, ASphereIsSeenWhenAnyPartOfItIsInsideTheViewVolume) {
    Engine engine;
    Camera& camera = MakeCamera(engine, "Camera", {0, 0, 0}, {0, 90, 0});  // looking along +x
    camera.farClipPlane = 100.0f;
    const float edge = 10 * std::tan(glm::radians(30.0f));  // top of the view 10 ahead
    struct Case {
        Vector3 center;
        float radius;
        bool seen;
    };
    // The cases straddle the volume's faces: a sphere at x 101 with radius 0.5 stops at 100.5,
    // beyond the far plane, while radius 2 reaches back to 99. Above the top edge, the slanted
    // plane is 0.5 * cos 30 = 0.43 away, so radius 0.1 misses and radius 1 touches.
    const Case cases[] = {{{10, 0, 0}, 0.0f, true},           {{-10, 0, 0}, 1.0f, false},
                          {{-0.5f, 0, 0}, 1.0f, true},        {{101, 0, 0}, 0.5f, false},
                          {{101, 0, 0}, 2.0f, true},          {{10, edge + 0.5f, 0}, 0.1f, false},
                          {{10, edge + 0.5f, 0}, 1.0f, true}, {{10, 0, 40}, 1.0f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(camera.SeesSphere(c.center, c.radius), c.seen)
            << c.center.x << " " << c.center.y << " " << c.center.z << " r " << c.radius;
    }
    camera.transform().SetEulerAngles({0, -90, 0});  // the cached volume follows the camera
    EXPECT_TRUE(camera.SeesSphere({-10, 0, 0}, 0.0f));
    EXPECT_FALSE(camera.SeesSphere({10, 0, 0}, 0.0f));
}

TEST(CameraConversions, ViewMatrixDepthAndConversionsFollowEveryChangeOfPoseLensAndScreen) {
    Engine engine;
    Camera& camera = MakeCamera(engine, "Camera", {1, 5, -4}, {20, 15, 0});
    const Vector3 point(2, 3, 9);
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"first pose", [] {}},
        {"turned and moved",
         [&] {
             camera.transform().SetPositionAndRotation({-3, 2, 1}, Quat::Euler(-10, 200, 5));
         }},
        {"narrower lens", [&] { camera.fieldOfView = 35.0f; }},
        {"wider window", [&] { engine.SetScreenSize(1080, 960); }},
        {"orthographic", [&] { camera.orthographic = true; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const Matrix4x4 expected = glm::inverse(camera.transform().localToWorldMatrix());
        const Matrix4x4 view = camera.worldToCameraMatrix();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(view[c][r], expected[c][r], 1e-5f) << c << r;
        const Vector3 cameraSpace(expected * Vector4(point, 1.0f));
        EXPECT_NEAR(camera.ViewDepth(point), cameraSpace.z, 1e-5f);
        // A conversion made before the change must not be answered from the old matrices.
        const Vector3 screen = camera.WorldToScreenPoint(point);
        const Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::length(back - point), 0.0f, 1e-3f);
    }
}

TEST(CameraMain, PrefersTheMainCameraTagElseTheFirstEnabledCamera) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera(engine, "First", {0, 0, 0}, {0, 0, 0});
    Camera& second = MakeCamera(engine, "Second", {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &first);
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &second);
    // A disabled camera is passed over even with the tag, so the choice falls back to the untagged
    // one.
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &first);
    // The check comes after a step, which lets the destruction take effect. The second camera is
    // still disabled, so nothing is left to choose.
    engine.Destroy(first.gameObject());
    engine.Step(1.0 / 60);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace pelmora
