// Draws a small scene through the real OpenGL backend without a display and checks chosen pixels.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pelmora {
namespace {

// The fixture tests start the engine on SDL's off-screen driver, build a scene, call Draw to step
// one frame and read the window back, then compare single pixels or count bright ones. The scene
// has to be complete before Draw, since At and CountBright read the copy of the window that Draw
// left in pixels. The last test runs the game binary as a child process instead and inspects the
// PNG it writes.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

// A panel, a button-looking rect with a label, and an image showing a render target.
class TestPanel : public UiDrawSource {
  public:
    int renderTargetId = -1;
    // Rebuilds the list on each call, so a changed renderTargetId shows in the next collection.
    // The order matters: the button, its label and the image lie inside the panel's rect and must
    // come after it to be drawn on top.
    const UiDrawList& CollectDrawList(int, int) override {
        list_.Clear();
        UiDrawItem panel;
        panel.rect = {10, 10, 220, 90};
        panel.color = Color::FromBytes(230, 220, 40);
        list_.items.push_back(panel);
        UiDrawItem button = panel;
        button.rect = {120, 20, 100, 70};
        button.color = Color::FromBytes(40, 60, 200);
        list_.items.push_back(button);
        UiDrawItem label;
        label.kind = UiDrawItem::Kind::Text;
        label.rect = button.rect;
        label.fontSize = 40;
        label.runs.push_back({"OK", Color::White(), 1.0f, true, {}});
        list_.items.push_back(label);
        UiDrawItem target = panel;
        target.rect = {20, 20, 60, 60};
        target.color = Color::White();
        target.texture.renderTargetId = renderTargetId;
        list_.items.push_back(target);
        return list_;
    }

  private:
    UiDrawList list_;
};

struct Rgb {
    int r, g, b;
};

class ScreenshotTest : public ::testing::Test {
  protected:
    // The driver variable has to be set before Start, because SDL reads it when video is
    // initialised. A failed Start ends the test here, so no test body runs without a window.
    void SetUp() override {
        // CI has no display: the off-screen driver must work there, so a failure here is a failure.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(platform.Start(engine, {kWidth, kHeight, true, false}, error)) << error;
        engine.GetModule<UiDrawHub>().source = &panel;
    }
    Rgb At(int x, int y) const {  // origin bottom left, as the engine counts pixels
        // ReadPixels gives four bytes per pixel with the top row first, so y is flipped. At(5,
        // 315) reads row 320 - 1 - 315 = 4, which is index (4 * 240 + 5) * 4 = 3860. Coordinates
        // outside the window are not checked.
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The upper bounds are exclusive. A pixel counts when all three channels exceed 200, so white
    // glyphs count while the yellow panel (blue 40) and the blue button (red 40) do not.
    int CountBright(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(x, y);
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        }
        return n;
    }
    void Draw() {
        engine.Step(1.0 / 60);
        pixels = platform.window().ReadPixels();
    }
    GameObject& Object(const char* name, const Vector3& position) {
        GameObject& go = engine.CreateGameObject(name);
        go.transform().SetPosition(position);
        return go;
    }

    // Declared before platform, so the engine is destroyed after the platform that was started
    // with it.
    Engine engine{EngineConfig{kWidth, kHeight}};
    SdlPlatform platform;
    TestPanel panel;
    std::vector<unsigned char> pixels;
};

// Each channel may be off by up to 3 of 255. This suits flat colours; the lit box is checked with
// wider bounds.
void ExpectNear(const Rgb& c, int r, int g, int b) {
    EXPECT_NEAR(c.r, r, 3);
    EXPECT_NEAR(c.g, g, 3);
    EXPECT_NEAR(c.b, b, 3);
}

TEST_F(ScreenshotTest, SceneTextAndInterfaceShowTheirColoursWithoutADisplay) {
    Camera& camera = Object("Camera", {0, 0, 0}).AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::FromBytes(25, 50, 75);
    Object("Box", {0, 0.6f, 6})
        .AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Create("Red", {1, 0, 0, 1}));
    auto& text = Object("Sign", {0, 2.2f, 6}).AddComponent<TextMesh>();
    text.text = "+10";
    text.fontSize = 8.0f;
    Camera& rig = Object("RenderRig", {0, -100, 0}).AddComponent<Camera>();
    rig.clearFlags = CameraClearFlags::SolidColor;
    rig.backgroundColor = Color::FromBytes(20, 200, 60);
    rig.targetTexture = engine.GetModule<Renderer>().GetRenderTexture("CharacterMesh", 64, 64);
    panel.renderTargetId = rig.targetTexture->id();

    Draw();
    ExpectNear(At(5, kHeight - 5), 25, 50, 75);    // background
    ExpectNear(At(40, 60), 20, 200, 60);           // render target shown by the interface
    ExpectNear(At(100, 50), 230, 220, 40);         // panel
    ExpectNear(At(125, 25), 40, 60, 200);          // button, off its label
    EXPECT_GT(CountBright(140, 35, 200, 75), 40);  // the label's glyphs
    const Rgb box = At(kWidth / 2, kHeight / 2 + 8);
    EXPECT_GT(box.r, 120);  // the lit red face
    EXPECT_LT(box.g, 40);
    EXPECT_GT(CountBright(70, 235, 170, 285), 60);  // the 3D sign above the box
    EXPECT_EQ(engine.GetModule<Renderer>().drawnFrames(), 1);
    EXPECT_GT(engine.GetModule<Renderer>().backend().stats().drawCalls, 0);
}

TEST_F(ScreenshotTest, GradientSkyIsBrighterAtTheHorizonThanOverhead) {
    auto sky = Material::Create("Sky");
    sky->SetColor(Material::kTopColor, Color::FromBytes(40, 80, 200));
    sky->SetColor(Material::kBottomColor, Color::FromBytes(230, 240, 255));
    engine.GetModule<Renderer>().skybox = sky;
    // The clear flags keep their default here, so the test also relies on a new camera showing the
    // skybox.
    Object("Camera", {0, 0, 0}).AddComponent<Camera>();
    Draw();
    const Rgb top = At(kWidth / 2, kHeight - 2);
    const Rgb horizon = At(kWidth / 2, kHeight / 2 + 2);
    EXPECT_LT(top.r, horizon.r);
    EXPECT_GT(top.b, 150);
    EXPECT_GT(horizon.r, 180);
}

TEST(ScreenshotCommand, GameBinaryWritesAPngOfTheRequestedFrameWithoutADisplay) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "pelmora-shot-test.png";
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pelmora-shot-test-data";
    std::filesystem::remove(out);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(PELMORA_BINARY) + " --screenshot " + out.string() +
                                " --screenshot-frame 2 --data-dir " + data.string() + " --log-level error";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream png(out, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
}  // namespace pelmora
