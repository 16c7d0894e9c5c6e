/*
 * Checks the draw list that the interface hands to a renderer: which elements appear, in what
 * order, and with which pixel rectangle, colour, fill and text runs. Tests build elements in a
 * shared headless scene, step a frame so layout runs, then collect the list through the draw hub.
 * Collection can be repeated without another step, and each call reflects the sort order, fill,
 * alpha and text held at that moment. The window is 540 x 960, so one reference unit comes out as
 * half a pixel.
 */
#include "UiTestScene.h"

#include "platform/core/LogCapture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class UiDrawing : public ::testing::Test {
  protected:
    // Goes through the hub rather than the UI system directly, as a renderer would. The size
    // matches the scene's default window and no frame is stepped here, so callers step first when
    // new elements need a layout.
    const UiDrawList& Collect() {
        return scene.engine.GetModule<UiDrawHub>().source->CollectDrawList(540, 960);
    }
    // Flattens the list into one comparable string, back to front. Text is identified by its first
    // run alone, and at(0) throws if a text item has no runs.
    static std::string Order(const UiDrawList& list) {
        std::string out;
        for (const UiDrawItem& item : list.items) {
            if (!out.empty()) out += ",";
            out +=
                item.kind == UiDrawItem::Kind::Text ? "T:" + item.runs.at(0).text : "I:" + item.texture.path;
        }
        return out;
    }
    // The path doubles as the element's identity in Order(). The empty layout means a centred 100
    // x 100 box.
    Image& Picture(const std::string& name, Transform* parent = nullptr) {
        Image& image = scene.ImageElement(name, {}, parent);
        image.picture.path = name;
        return image;
    }

    UiTestScene scene;
};

TEST_F(UiDrawing, TheCanvasRegistersItselfAsTheRenderersDrawSource) {
    EXPECT_EQ(scene.engine.GetModule<UiDrawHub>().source, &scene.engine.GetModule<UiSystem>());
}

TEST_F(UiDrawing, CanvasesDrawBySortOrderAndChildrenOverTheirParents) {
    Image& panel = Picture("Panel");
    Picture("Icon", &panel.transform());
    Text& label = scene.Element("Label", {}, &panel.transform()).gameObject().AddComponent<Text>();
    label.SetText("Hi");
    // Neither an inactive object nor a disabled component may reach the list, so these two names
    // are absent from every expected order below.
    Picture("Hidden", &panel.transform()).gameObject().SetActive(false);
    Picture("Disabled", &panel.transform()).SetEnabled(false);
    Picture("Top");
    GameObject& back = GameObject::Create("BackCanvas");
    back.AddComponent<Canvas>().sortOrder = -1;
    Picture("Backdrop", &back.transform());
    scene.Step();
    EXPECT_EQ(Order(Collect()), "I:Backdrop,I:Panel,I:Icon,T:Hi,I:Top");
    back.GetComponent<Canvas>()->sortOrder = 1;
    EXPECT_EQ(Order(Collect()), "I:Panel,I:Icon,T:Hi,I:Top,I:Backdrop");
    // Moving the panel behind its sibling in the hierarchy carries its icon and label along: the
    // whole subtree now draws over Top, still below the canvas with sort order 1.
    panel.transform().SetAsLastSibling();
    EXPECT_EQ(Order(Collect()), "I:Top,I:Panel,I:Icon,T:Hi,I:Backdrop");
}

TEST_F(UiDrawing, FilledImagesRevealTheirFillAmountAndSimpleOnesDrawWhole) {
    Image& bar = Picture("Bar");
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.33f;
    Image& plain = Picture("Plain");
    // Plain keeps the default type, so its 0.25 is ignored and the item reports a full 1.0.
    plain.fillAmount = 0.25f;
    scene.Step();
    const UiDrawList& list = Collect();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_FLOAT_EQ(list.items[0].fillAmount, 0.33f);
    EXPECT_FLOAT_EQ(list.items[1].fillAmount, 1.0f);
    // Values above 1 are clamped when the list is collected, not refused on assignment.
    bar.fillAmount = 1.7f;
    EXPECT_FLOAT_EQ(Collect().items[0].fillAmount, 1.0f);
    bar.fillAmount = 0.0f;  // nothing of an empty bar is drawn
    EXPECT_EQ(Order(Collect()), "I:Plain");
}

TEST_F(UiDrawing, ItemsAreInWindowPixelsWithGroupAlphaApplied) {
    Image& image = Picture("Box");
    // 200 x 100 units at half scale are 100 x 50 pixels; centred on (270, 480), the lower left
    // corner lands at (220, 455).
    image.rectTransform()->SetSizeDelta({200, 100});
    image.color = {1, 1, 1, 0.8f};
    RawImage& render = scene.Element("Render", {}).gameObject().AddComponent<RawImage>();
    render.texture.renderTargetId = 3;
    // The group sits on the canvas and so reaches every element below it: 0.8 * 0.5 gives the 0.4
    // checked below. At group alpha 0 the items are dropped instead of being listed as
    // transparent.
    scene.canvas->gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    scene.Step();
    const UiDrawList& list = Collect();
    ASSERT_EQ(list.items.size(), 2u);
    const UiDrawItem& box = list.items[0];
    EXPECT_FLOAT_EQ(box.rect.x, 220);
    EXPECT_FLOAT_EQ(box.rect.y, 455);
    EXPECT_FLOAT_EQ(box.rect.width, 100);
    EXPECT_FLOAT_EQ(box.rect.height, 50);
    EXPECT_FLOAT_EQ(box.color.a, 0.4f);
    EXPECT_EQ(list.items[1].texture.renderTargetId, 3);
    scene.canvas->GetComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(Collect().items.empty());
}

TEST_F(UiDrawing, LabelsCarryRunsIconsAndWindowPixelFontSize) {
    Text& coins = scene.Element("Coins", {}).gameObject().AddComponent<Text>();
    coins.fontSize = 80;
    coins.color = {0, 0, 0, 1};
    coins.icons.push_back({"Icons/Dollar", -1});
    // Splits into four runs: the red amount, the space in the label's own colour, the icon at
    // index 0, and an x whose scale is 40 / 80 = 0.5.
    coins.SetText("<color=#FF0000>1.2K</color> <sprite index= 0><size=40>x</size>");
    scene.Step();
    const UiDrawItem& item = Collect().items.at(0);
    EXPECT_EQ(item.kind, UiDrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(item.fontSize, 40.0f);  // 80 reference units at half scale
    ASSERT_EQ(item.runs.size(), 4u);
    EXPECT_EQ(item.runs[0].text, "1.2K");
    EXPECT_EQ(item.runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(item.runs[1].text, " ");
    EXPECT_EQ(item.runs[1].color, coins.color);
    EXPECT_EQ(item.runs[2].icon.path, "Icons/Dollar");
    EXPECT_FLOAT_EQ(item.runs[3].sizeScale, 0.5f);
    coins.SetText("7");
    ASSERT_EQ(Collect().items.at(0).runs.size(), 1u);
    EXPECT_EQ(Collect().items.at(0).runs[0].text, "7");
}

TEST_F(UiDrawing, AnIconTheLabelDoesNotHaveIsLeftOutWithOneWarning) {
    Text& label = scene.Element("Reward", {}).gameObject().AddComponent<Text>();
    label.SetText("15 <sprite index= 2>");
    scene.Step();
    // Capturing starts after the step, so the count covers just the two collections that follow.
    // Both meet the missing icon, yet a single warning is expected.
    LogCapture logs;
    Collect();
    const UiDrawItem& item = Collect().items.at(0);
    ASSERT_EQ(item.runs.size(), 1u);
    EXPECT_EQ(item.runs[0].text, "15 ");
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Text 'Reward': <sprite index=2> has no icon"));
}

}  // namespace
}  // namespace pelmora
