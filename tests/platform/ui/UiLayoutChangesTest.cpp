// The interface lays itself out only when something changed: every kind of change still places the
// elements it moves on the next frame.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace pelmora {
namespace {

// A 400 x 400 panel in the middle of the canvas, a holder stretched over it, and a 50 x 50 corner
// element pinned to the holder's top right corner.
struct PanelScene : UiTestScene {
    RectTransform& panel = Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    RectTransform& holder =
        Element("Holder", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &panel.transform());
    RectTransform& corner =
        Element("Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}}, &holder.transform());
};

TEST(UiLayoutChanges, EveryKindOfChangePlacesTheElementsItMoves) {
    const struct {
        const char* name;
        std::function<void(PanelScene&)> change;
        ScreenRect corner;  // window pixels after the change
    } cases[] = {
        {"nothing changes", [](PanelScene&) {}, {345, 555, 25, 25}},
        {"the panel grows",
         [](PanelScene& s) {
             s.panel.SetSizeDelta({600, 600});
         },
         {395, 605, 25, 25}},
        {"the panel's anchors move",
         [](PanelScene& s) {
             s.panel.SetAnchors({1, 1}, {1, 1});
         },
         {615, 1035, 25, 25}},
        {"the window grows", [](PanelScene& s) { s.engine.SetScreenSize(1080, 1920); }, {690, 1110, 50, 50}},
        {"the holder moves to a full-screen parent",
         [](PanelScene& s) {
             RectTransform& screen = s.Element("Screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
             s.Step();
             s.holder.transform().SetParent(&screen.transform());
         },
         {515, 935, 25, 25}},
        {"the holder shrinks and the panel grows in one frame",
         [](PanelScene& s) {
             s.holder.SetSizeDelta({-100, -100});
             s.panel.SetSizeDelta({600, 600});
         },
         {370, 580, 25, 25}},
        {"the panel grows after the corner was moved directly",
         [](PanelScene& s) {
             s.corner.transform().SetLocalPosition({10, 10, 0});
             s.Step();
             s.panel.SetSizeDelta({600, 600});
         },
         {300, 510, 25, 25}},  // 190 units in from the grown holder's corner, as it was moved
        {"the panel grows while the holder is hidden",
         [](PanelScene& s) {
             s.holder.gameObject().SetActive(false);
             s.Step();
             s.panel.SetSizeDelta({600, 600});
             s.Step();
             s.holder.gameObject().SetActive(true);
         },
         {395, 605, 25, 25}},
    };
    for (const auto& c : cases) {
        PanelScene scene;
        scene.Step();
        c.change(scene);
        scene.Step();
        const ScreenRect r = scene.corner.GetScreenRect();
        EXPECT_NEAR(r.x, c.corner.x, 0.01f) << c.name;
        EXPECT_NEAR(r.y, c.corner.y, 0.01f) << c.name;
        EXPECT_NEAR(r.width, c.corner.width, 0.01f) << c.name;
        EXPECT_NEAR(r.height, c.corner.height, 0.01f) << c.name;
    }
}

// Runs an action once, in the frame's update: after that frame's layout, before its removals.
class OnceInUpdate : public Component {
  public:
    std::function<void()> action;
    void Update() override {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// An element whose change waits for the next layout may go away before it (a disabled one sends no
// notice when it goes): the layout forgets it.
TEST(UiLayoutChanges, AChangedElementRemovedBeforeTheNextLayoutIsForgotten) {
    PanelScene scene;
    scene.corner.SetEnabled(false);
    scene.Step();
    scene.panel.gameObject().AddComponent<OnceInUpdate>().action = [&scene] {
        scene.corner.SetSizeDelta({80, 80});
        scene.engine.Destroy(scene.corner.gameObject());
        scene.panel.SetSizeDelta({600, 600});
    };
    scene.Step(2);
    EXPECT_NEAR(scene.holder.GetScreenRect().width, 300.0f, 0.01f);
}

// Game code that moves an element's Transform (a tween) keeps it there on frames without a layout.
TEST(UiLayoutChanges, AnElementMovedDirectlyStaysWhereItWasMoved) {
    PanelScene scene;
    scene.Step();
    scene.panel.transform().SetLocalPosition({30, -20, 0});
    scene.Step(3);
    EXPECT_FLOAT_EQ(scene.panel.transform().localPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(scene.panel.transform().localPosition().y, -20.0f);
    EXPECT_EQ(scene.panel.anchoredPosition(), Vector2(30, -20));
}

}  // namespace
}  // namespace pelmora
