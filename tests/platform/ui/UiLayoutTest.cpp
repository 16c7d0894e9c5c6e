#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace pelmora {
namespace {

// The tolerance of 0.01 pixel absorbs float rounding from the scale and the nested offsets; the
// label tells which case failed when this runs in a loop.
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h, const std::string& label) {
    EXPECT_NEAR(r.x, x, 0.01f) << label;
    EXPECT_NEAR(r.y, y, 0.01f) << label;
    EXPECT_NEAR(r.width, w, 0.01f) << label;
    EXPECT_NEAR(r.height, h, 0.01f) << label;
}

struct LayoutCase {
    const char* name;
    RectLayout layout;
    ScreenRect reference;  // expected rectangle in reference units of the 1080 x 1920 screen
};

// The pivot point sits at anchor plus position, and the rectangle extends around it. For the top
// left corner that is (0 + 20, 1920 - 30) = (20, 1890); with the pivot on its top edge, the bottom
// is 1890 - 50 = 1840. Where the anchors are apart, size is added to the span between them: 1080 -
// 40 = 1040 wide for the stretched case.
const LayoutCase kLayoutCases[] = {
    {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}, {490, 910, 100, 100}},
    {"top left corner", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50}}, {20, 1840, 200, 50}},
    {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {20, 20, 1040, 1880}},
    {"bottom right corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 100}}, {770, 10, 300, 100}},
    {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}}, {0, 100, 1080, 200}},
    {"pivot at its corner",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 100}},
     {640, 1010, 100, 100}},
};

TEST(UiLayout, AnchorsPivotAndSizePlaceElementsAtBothWindowSizes) {
    // Each window size gets a fresh scene. The same table serves both, since expected values are
    // multiplied by the scale: the centred box is at (490, 910) in the large window and (245, 455)
    // in the small one.
    for (const auto& [width, height, scale] : {std::tuple{540, 960, 0.5f}, std::tuple{1080, 1920, 1.0f}}) {
        UiTestScene scene(width, height);
        for (const LayoutCase& c : kLayoutCases) scene.Element(c.name, c.layout);
        scene.Step();
        EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), scale);
        for (const LayoutCase& c : kLayoutCases) {
            auto* rect = GameObject::Find(c.name)->GetComponent<RectTransform>();
            const ScreenRect& e = c.reference;
            ExpectRect(rect->GetScreenRect(), e.x * scale, e.y * scale, e.width * scale, e.height * scale,
                       std::string(c.name) + " at " + std::to_string(width));
        }
    }
}

// The size is passed in as an argument, so the scene's own window stays 540 x 960 throughout and
// no frame is needed. A match of 0 uses width alone, 2160 / 1080 = 2, and a match of 1 uses height
// alone, 1920 / 1920 = 1.
TEST(UiLayout, CanvasScaleBlendsWidthAndHeightMatching) {
    UiTestScene scene;
    Canvas& c = *scene.canvas;
    EXPECT_FLOAT_EQ(c.ScaleFactorFor(1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(c.ScaleFactorFor(540, 960), 0.5f);
    // A wider window: width alone would give 2, height alone 1; halfway in log space is the root of 2.
    EXPECT_NEAR(c.ScaleFactorFor(2160, 1920), 1.41421f, 1e-4f);
    c.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(c.ScaleFactorFor(2160, 1920), 2.0f);
    c.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(c.ScaleFactorFor(2160, 1920), 1.0f);
}

TEST(UiLayout, TheLaidOutScaleFollowsEveryChangeOfTheCanvasSettingsAndTheWindow) {
    UiTestScene scene(2160, 1920);
    Canvas& c = *scene.canvas;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"unchanged", [] {}},
        {"match the width", [&] { c.matchWidthOrHeight = 0.0f; }},
        {"smaller reference",
         [&] {
             c.referenceResolution = {540.0f, 960.0f};
         }},
        {"expand", [&] { c.screenMatchMode = Canvas::ScreenMatchMode::Expand; }},
        {"narrower window", [&] { scene.engine.SetScreenSize(540, 1920); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        scene.Step();
        const EngineConfig& screen = scene.engine.config();
        EXPECT_FLOAT_EQ(c.scaleFactor(), c.ScaleFactorFor(screen.screenWidth, screen.screenHeight)) << name;
    }
}

TEST(UiLayout, NestedRectanglesFollowTheirParents) {
    UiTestScene scene;
    // A panel inset by 40 units on every side, a bar along its top, a badge at the bar's right end.
    RectTransform& panel = scene.Element("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}});
    RectTransform& bar =
        scene.Element("Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 100}}, &panel.transform());
    RectTransform& badge =
        scene.Element("Badge", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {60, 60}}, &bar.transform());
    scene.Step();
    ExpectRect(panel.GetScreenRect(), 20, 20, 500, 920, "panel");
    // Bar: 1000 - 20 = 980 wide, top 10 below the panel's top (1880 - 10 in reference units from 40).
    ExpectRect(bar.GetScreenRect(), 25, 885, 490, 50, "bar");
    // The bar ends at 25 + 490 = 515 pixels, and the badge's pivot is on its right edge, so it
    // starts at 515 - 30 = 485. Vertically it is centred on the bar: 885 + 25 - 15 = 895.
    ExpectRect(badge.GetScreenRect(), 485, 895, 30, 30, "badge");

    // The panel becomes 800 units wide, 400 pixels from x = 70. The bar is then 390 pixels from
    // 75, and the badge starts at 75 + 390 - 30 = 435. Neither child is touched, so this fails if
    // only the changed element is laid out again.
    panel.SetSizeDelta({-280, -80});  // narrower panel: the bar and badge follow at the next layout
    scene.Step();
    ExpectRect(bar.GetScreenRect(), 75, 885, 390, 50, "narrower bar");
    ExpectRect(badge.GetScreenRect(), 435, 895, 30, 30, "badge after the narrower bar");
}

TEST(UiLayout, AnchoredElementsKeepTheirPlaceWhenTheWindowChanges) {
    UiTestScene scene;
    RectTransform& corner = scene.Element("Corner", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50}});
    scene.Step();
    // At full scale the 20 and 30 unit offsets become as many pixels from the top left corner.
    // Only the screen rectangle may change; the anchored position is in units and must survive the
    // resize.
    scene.engine.SetScreenSize(1080, 1920);
    scene.Step();
    ExpectRect(corner.GetScreenRect(), 20, 1840, 200, 50, "after resize");
    EXPECT_EQ(corner.anchoredPosition(), Vector2(20, -30));
}

// Builds the hierarchy by hand, because UiTestScene would create its canvas before any element.
// The corner is configured inside the build scope and must still get the half scale: 100 x 25
// pixels with its bottom at 960 - 25 = 935.
TEST(UiLayout, ElementsBuiltBeforeTheCanvasWakesAreLaidOutForTheRealScreen) {
    Engine engine(EngineConfig{540, 960});
    RectTransform* corner = nullptr;
    {
        BuildScope build(engine);
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        GameObject& o = GameObject::Create("Corner", &root.transform());
        corner = &o.AddComponent<RectTransform>();
        corner->SetAnchors({0, 1}, {0, 1});
        corner->SetPivot({0, 1});
        corner->SetSizeDelta({200, 50});
    }
    engine.Step(1.0 / 60.0);
    ExpectRect(corner->GetScreenRect(), 0, 935, 100, 25, "corner");
}

TEST(UiLayout, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    UiTestScene scene;
    RectTransform& needle =
        scene.Element("Needle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {20, 80}});
    scene.Step();
    Vector3 local = needle.transform().localPosition();
    needle.transform().SetLocalPosition(local + Vector3(-660, 0, 0));  // as a relative move tween does
    // The new value is readable at once, before any layout. The step after it shows that the
    // layout does not put back the old position.
    EXPECT_EQ(needle.anchoredPosition(), Vector2(-660, 40));
    scene.Step();
    EXPECT_EQ(needle.anchoredPosition(), Vector2(-660, 40));
    // The opposite direction: the centre goes to 540 + 660 = 1200 units, the left edge is 10 less,
    // and half of 1190 is 595 pixels.
    needle.SetAnchoredPosition({660, needle.anchoredPosition().y});
    scene.Step();
    EXPECT_NEAR(needle.GetScreenRect().x, (540 + 660 - 10) * 0.5f, 0.01f);
}

TEST(UiLayout, AnElementReparentedKeepingItsWorldPlaceStaysWhereItWas) {
    UiTestScene scene;
    RectTransform& panel = scene.Element("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
    scene.Step();
    // A flying dollar: made at a window pixel point, then put under the panel keeping that point.
    GameObject& dollar = GameObject::Create("Dollar");
    RectTransform& rt = dollar.AddComponent<RectTransform>();
    dollar.transform().SetPosition({200, 300, -5});
    // The true argument keeps the world position, so the anchored position has to be derived from
    // it: (-140, -360) units from the panel's centre. Two frames are stepped so that a layout
    // after the move would show up as a shift.
    dollar.transform().SetParent(&panel.transform(), true);
    scene.Step(2);
    EXPECT_NEAR(dollar.transform().position().x, 200, 1e-3f);
    EXPECT_NEAR(dollar.transform().position().y, 300, 1e-3f);
    // Panel centre is the screen centre (270, 480); 0.5 pixels per unit.
    EXPECT_NEAR(rt.anchoredPosition().x, (200 - 270) / 0.5f, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, (300 - 480) / 0.5f, 1e-3f);
}

TEST(UiLayout, ScreenPointsConvertToLocalPointsOfARectangle) {
    UiTestScene scene;
    // The box's lower left corner is at (50, 100) pixels, and its pivot is there too, so local
    // points count from that corner. Its 400 units span 200 pixels, which puts the opposite
    // corner, index 2, at (250, 300).
    RectTransform& box = scene.Element("Box", {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 400}});
    scene.Step();
    Vector2 local;
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(box, {100, 150}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);  // (100 - 50) pixels at 0.5 pixels per unit
    EXPECT_NEAR(local.y, 100, 1e-3f);
    const auto corners = box.GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 250, 1e-3f);
    EXPECT_NEAR(corners[2].y, 300, 1e-3f);
}

}  // namespace
}  // namespace pelmora
