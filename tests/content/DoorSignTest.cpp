// A door's sign: hidden while its door is behind the camera, back over the door when it comes in front.
#include "content/DoorSign.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(DoorSign, HidesBehindTheCameraAndFollowsTheDoorWhenItComesBackInFront) {
    UiTestScene scene;  // 540 x 960 window, canvas scale 0.5
    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag("MainCamera");
    Camera& camera = view.AddComponent<Camera>();
    RectTransform& sign = scene.Element("Sign", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    GameObject& door = GameObject::Create("Door");
    door.transform().SetPosition({0.0f, 0.0f, 10.0f});
    DoorSign& doorSign = door.AddComponent<DoorSign>();
    doorSign.sign = &sign;
    doorSign.canvas = scene.canvas;
    doorSign.signOffset = Vector3(0.0f);
    const struct {
        const char* name;
        Vector3 cameraPosition;
        bool shown;
    } steps[] = {
        {"in front", {0.0f, 0.0f, 0.0f}, true},
        {"passed", {0.0f, 0.0f, 12.0f}, false},
        {"level with the camera", {0.0f, 0.0f, 10.0f}, false},
        {"in front again, lower on the screen", {0.0f, 2.0f, 5.0f}, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        view.transform().SetPosition(step.cameraPosition);
        scene.Step();
        ASSERT_EQ(sign.gameObject().activeSelf(), step.shown);
        if (!step.shown) continue;
        const Vector3 screen = camera.WorldToScreenPoint(door.transform().position());
        EXPECT_NEAR(sign.anchoredPosition().x, screen.x / 0.5f, 1e-3f);
        EXPECT_NEAR(sign.anchoredPosition().y, screen.y / 0.5f, 1e-3f);
    }
}

}  // namespace
}  // namespace pelmora
