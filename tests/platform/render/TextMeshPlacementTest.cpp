// Where a camera draws a 3D text: as its transform holds it, turned to read forward, or as a label that
// faces the camera at a bounded size inside the screen. Headless: the placement is the engine's own.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pelmora {
namespace {

Camera& MakeCamera(Engine& engine, const Vector3& position, const Vector3& euler) {
    GameObject& go = engine.CreateGameObject("Camera");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    return go.AddComponent<Camera>();
}

TextMesh& MakeText(Engine& engine, const Vector3& position, const Vector3& euler, TextFacing facing) {
    GameObject& go = engine.CreateGameObject("Text");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    TextMesh& text = go.AddComponent<TextMesh>();
    text.text = "42";
    text.facing = facing;
    return text;
}

Vector2 ScreenOf(const Camera& camera, const TextMesh::Placement& p, const Vector2& block) {
    return Vector2(camera.WorldToScreenPoint(p.origin + block.x * p.right + block.y * p.up));
}

// Left to right and the right way up on the screen.
bool ReadsForward(const Camera& camera, const TextMesh::Placement& p) {
    const Vector2 at = ScreenOf(camera, p, {0, 0});
    const Vector2 across = ScreenOf(camera, p, {0.1f, 0}) - at;
    const Vector2 up = ScreenOf(camera, p, {0, 0.1f}) - at;
    return across.x > 0.0f && across.x * up.y - across.y * up.x > 0.0f;
}

TEST(TextMeshPlacement, ReadableTextsTurnSoThatEveryCameraReadsThemForward) {
    struct Case {
        std::string name;
        Vector3 textEuler, cameraPosition, cameraEuler;
        bool heldReadsForward;
    };
    // A sign stands in its x-y plane; a painted number lies flat on the road, its up along the road.
    const Case cases[] = {
        {"sign seen from the road behind it", {0, 0, 0}, {0, 1, -10}, {0, 0, 0}, true},
        {"sign seen from ahead", {0, 0, 0}, {0, 1, 10}, {0, 180, 0}, false},
        {"sign seen from its side and behind", {0, 0, 0}, {8, 1, -6}, {0, -50, 0}, true},
        {"painted number seen from behind and above", {90, 0, 0}, {0, 5, -8}, {30, 0, 0}, true},
        {"painted number seen looking back down the road", {90, 0, 0}, {0, 5, 8}, {30, 180, 0}, false},
        {"painted number seen from ahead and to one side", {90, 0, 0}, {6, 5, 6}, {30, 225, 0}, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        const Camera& camera = MakeCamera(engine, c.cameraPosition, c.cameraEuler);
        TextMesh& text = MakeText(engine, {0, 0, 0}, c.textEuler, TextFacing::Transform);
        EXPECT_EQ(ReadsForward(camera, text.PlaceFor(camera, {-1, -0.5f}, {1, 0.5f})), c.heldReadsForward)
            << c.name;
        text.facing = TextFacing::Readable;
        const TextMesh::Placement turned = text.PlaceFor(camera, {-1, -0.5f}, {1, 0.5f});
        EXPECT_TRUE(ReadsForward(camera, turned)) << c.name;
        EXPECT_NEAR(glm::length(turned.right), 1.0f, 1e-4f) << c.name << ": a turn, not a stretch";
        EXPECT_NEAR(glm::distance(turned.origin, Vector3(0.0f)), 0.0f, 1e-4f) << c.name;
    }
}

TEST(TextMeshPlacement, LabelsFaceTheCameraAtABoundedSizeAndStayInsideTheScreen) {
    // A 540 x 960 screen looking along +z; the label's block is 2 font sizes wide and 1 tall round its
    // anchor; the font is 1 world unit, so 10 units ahead it is about 83 pixels.
    struct Case {
        std::string name;
        Vector3 anchor;
        float scale;
        Vector2 low, high;  // the block on screen
    };
    const float margin = 0.05f * 540;        // 27
    const float least = 0.1f * 540;          // 54 pixels a font size
    const float most = 0.2f * 540;           // 108
    const float top = 0.75f * 960 - margin;  // below a strip of a quarter of the height
    const float natural = 960.0f / (2.0f * std::tan(glm::radians(30.0f)) * 10.0f);  // 83.1
    const Case cases[] = {
        {"in the middle, at its natural size",
         {0, 0, 10},
         1.0f,
         {270 - natural, 480 - natural / 2},
         {270 + natural, 480 + natural / 2}},
        {"pushed in from the right edge",
         {3.2f, 0, 10},
         1.0f,
         {540 - margin - 2 * natural, 480 - natural / 2},
         {540 - margin, 480 + natural / 2}},
        {"pushed down below the top strip",
         {0, 9, 10},
         1.0f,
         {270 - natural, top - natural},
         {270 + natural, top}},
        {"far away, at the least size",
         {0, 0, 40},
         1.0f,
         {270 - least, 480 - least / 2},
         {270 + least, 480 + least / 2}},
        {"close up, at the most size",
         {0, 0, 5},
         1.0f,
         {270 - most, 480 - most / 2},
         {270 + most, 480 + most / 2}},
        {"its own scale pulses past the bounds",
         {0, 0, 5},
         1.2f,
         {270 - 1.2f * most, 480 - 0.6f * most},
         {270 + 1.2f * most, 480 + 0.6f * most}},
        {"wider than the screen, centred",
         {2, 0, 5},
         3.0f,
         {270 - 3 * most, 480 - 1.5f * most},
         {270 + 3 * most, 480 + 1.5f * most}},
    };
    for (const Case& c : cases) {
        Engine engine;
        const Camera& camera = MakeCamera(engine, {0, 0, 0}, {0, 0, 0});
        // Turned away from the camera, which a label ignores.
        TextMesh& text = MakeText(engine, c.anchor, {0, 160, 0}, TextFacing::Camera);
        text.transform().SetLocalScale(Vector3(c.scale));
        text.minScreenSize = 0.1f;
        text.maxScreenSize = 0.2f;
        text.screenMargin = 0.05f;
        text.screenTopStrip = 0.25f;
        const TextMesh::Placement p = text.PlaceFor(camera, {-1, -0.5f}, {1, 0.5f});
        ASSERT_TRUE(p.visible) << c.name;
        EXPECT_TRUE(ReadsForward(camera, p)) << c.name;
        const Vector2 low = ScreenOf(camera, p, {-1, -0.5f}), high = ScreenOf(camera, p, {1, 0.5f});
        EXPECT_NEAR(low.x, c.low.x, 0.5f) << c.name;
        EXPECT_NEAR(low.y, c.low.y, 0.5f) << c.name;
        EXPECT_NEAR(high.x, c.high.x, 0.5f) << c.name;
        EXPECT_NEAR(high.y, c.high.y, 0.5f) << c.name;
        EXPECT_NEAR(camera.WorldToScreenPoint(p.origin).z, c.anchor.z, 1e-3f)
            << c.name << ": at its own depth";
    }
}

TEST(TextMeshPlacement, ALabelBehindTheCameraIsNotShown) {
    Engine engine;
    const Camera& camera = MakeCamera(engine, {0, 0, 0}, {0, 0, 0});
    TextMesh& text = MakeText(engine, {0, 0, -3}, {0, 0, 0}, TextFacing::Camera);
    text.screenMargin = 0.05f;
    EXPECT_FALSE(text.PlaceFor(camera, {-1, -0.5f}, {1, 0.5f}).visible);
}

}  // namespace
}  // namespace pelmora
