// The year above the girl and the multiplier road's numbers as a frame would draw them, over a whole
// autoplayed run at the window sizes players use: read from the quads the renderer is given, through the
// main camera, after every fixed step of the real engine loop.
#include "TestWindowSize.h"
#include "app/AutoPlayer.h"
#include "age/YearManager.h"
#include "content/GameTestScene.h"
#include "flow/Tag.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/GlFontAtlas.h"
#include "platform/sdl/GlTextMeshQuads.h"
#include "platform/storage/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::WindowSize;

// The default window, a phone and a desktop screen.
const WindowSize kWindows[] = {{540, 960}, {1080, 1920}, {1920, 1080}};

// A run long enough for several levels, each with its fork, gates, multiplier road and closing scene.
constexpr int kRunFrames = 200 * 60;
// Least distance from the screen's edges and least font size, as shares of the screen's shorter side.
constexpr float kMargin = 0.02f;
constexpr float kLeastHeight = 0.04f;

using Corners = std::array<Vector3, 4>;  // top left, top right, bottom right, bottom left as it reads

Corners OnScreen(const Camera& camera, const GlWorldQuad& quad) {
    Corners screen;
    for (size_t i = 0; i < 4; ++i) screen[i] = camera.WorldToScreenPoint(quad.corners[i]);
    return screen;
}

// Left to right and the right way up: not mirrored, not turned over.
bool ReadsForward(const Corners& c) {
    const Vector2 across(c[1].x - c[0].x, c[1].y - c[0].y);
    const Vector2 up(c[0].x - c[3].x, c[0].y - c[3].y);
    return across.x > 0.0f && across.x * up.y - across.y * up.x > 0.0f;
}

struct Box {
    Vector2 min{1e9f}, max{-1e9f};
    void Add(const Corners& c) {
        for (const Vector3& p : c) {
            min = glm::min(min, Vector2(p));
            max = glm::max(max, Vector2(p));
        }
    }
};

class YearLabelOverAutoplay : public ::testing::TestWithParam<WindowSize> {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(atlas.Init(Paths::dataPath() / "fonts", error)) << error;
        Random::InitState(1);
        scene.engine.SetScreenSize(GetParam().width, GetParam().height);
        scene.Start();
    }

    // The first fault of each kind, with the frame it was seen on.
    void Fault(const std::string& kind, int frame, const std::string& detail) {
        if (faults.find(kind + ":") != std::string::npos) return;
        faults += kind + ": frame " + std::to_string(frame) + " " + detail + "\n";
    }

    void CheckYear(int frame, const Camera& camera, const TextMesh& text, GameObject& movee) {
        const std::vector<GlWorldQuad>& quads = texts.Build(atlas, text, camera);
        if (quads.empty()) return Fault("not shown", frame, "'" + text.text + "'");
        ++yearFrames;
        // Its own transform turned away from the camera: held as the transform says, it would read mirrored.
        if (glm::dot(text.transform().forward(), camera.transform().forward()) < 0.0f) ++yearFramesTurnedAway;
        Box box;
        for (size_t i = 0; i < quads.size(); ++i) {
            const Corners c = OnScreen(camera, quads[i]);
            box.Add(c);
            if (i >= quads.size() - static_cast<size_t>(texts.glyphCount()) && !ReadsForward(c))
                Fault("mirrored or upside down", frame, "'" + text.text + "'");
        }
        const float width = static_cast<float>(camera.pixelWidth());
        const float height = static_cast<float>(camera.pixelHeight());
        const float shorter = std::min(width, height);
        const float margin = kMargin * shorter;
        std::ostringstream where;
        where << "'" << text.text << "' at (" << box.min.x << ", " << box.min.y << ") to (" << box.max.x
              << ", " << box.max.y << ")";
        if (box.min.x < margin || box.min.y < margin || box.max.x > width - margin ||
            box.max.y > height - margin)
            Fault("outside the screen", frame, where.str());
        if (box.max.y - box.min.y < kLeastHeight * shorter) Fault("too small", frame, where.str());
        // Where the edges of its room on screen did not move it, it sits just above her head.
        const Transform* head = SkinnedMeshRenderer::FindDepthFirst(movee.transform(), "Head");
        if (!head) return;
        const Vector3 top = camera.WorldToScreenPoint(head->position());
        const Vector3 feet = camera.WorldToScreenPoint(movee.transform().position());
        const float tall = top.y - feet.y;
        const float room = text.screenMargin * shorter + 2.0f;
        const bool pushed = box.min.x < room || box.max.x > width - room || box.min.y < room ||
                            box.max.y > height * (1.0f - text.screenTopStrip) - room;
        if (tall > 0.05f * height && !pushed &&
            (box.min.y < top.y - 0.15f * tall || box.min.y > top.y + 0.6f * tall))
            Fault("away from her head", frame, where.str() + ", head at " + std::to_string(top.y));
    }

    void CheckZoneNumber(int frame, const Camera& camera, const TextMesh& text) {
        const std::vector<GlWorldQuad>& quads = texts.Build(atlas, text, camera);
        for (size_t i = quads.size() - static_cast<size_t>(texts.glyphCount()); i < quads.size(); ++i) {
            const Corners c = OnScreen(camera, quads[i]);
            const bool seen = std::all_of(c.begin(), c.end(), [&camera](const Vector3& p) {
                return p.z > camera.nearClipPlane && p.x > 0.0f && p.y > 0.0f &&
                       p.x < static_cast<float>(camera.pixelWidth()) &&
                       p.y < static_cast<float>(camera.pixelHeight());
            });
            if (!seen) continue;
            ++zoneGlyphsSeen;
            if (!ReadsForward(c)) Fault("zone number mirrored or upside down", frame, "'" + text.text + "'");
        }
    }

    GameTestScene scene;
    GlFontAtlas atlas;
    GlTextMeshQuads texts;
    std::string faults;
    int yearFrames = 0, yearFramesTurnedAway = 0;
    int zoneGlyphsSeen = 0;
};

TEST_P(YearLabelOverAutoplay, YearStaysOnScreenUprightAndAboveHerAndZoneNumbersReadForward) {
    AutoPlayer bot(*scene.input, 1, true);
    Renderer& renderer = scene.engine.GetModule<Renderer>();
    for (int frame = 1; frame <= kRunFrames; ++frame) {
        bot.Think(scene.engine);
        scene.Step();
        const Camera* camera = Camera::main();
        GameObject* movee = GameObject::FindWithTag(Tag::PLAYER);
        YearManager* year = movee ? movee->GetComponent<YearManager>() : nullptr;
        if (!camera || !year) continue;
        for (TextMesh* text : renderer.textMeshes()) {
            if (!(camera->cullingMask & (1u << text->gameObject().layer()))) continue;
            if (text == year->yearText.Get()) CheckYear(frame, *camera, *text, *movee);
            if (text->gameObject().name() == "MultiplierText") CheckZoneNumber(frame, *camera, *text);
        }
    }
    EXPECT_EQ(faults, "");
    // The run showed her year most of the time, also while she faced the camera (the won road, the
    // closing scenes), and showed the road's numbers.
    EXPECT_GT(yearFrames, kRunFrames / 2);
    EXPECT_GT(yearFramesTurnedAway, 60);
    EXPECT_GT(zoneGlyphsSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, YearLabelOverAutoplay, ::testing::ValuesIn(kWindows));

}  // namespace
}  // namespace pelmora
