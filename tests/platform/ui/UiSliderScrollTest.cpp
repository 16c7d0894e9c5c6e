/*
 * Checks the two widgets that turn a drag into a value: a slider, and a scroll view that settles
 * on whole pages. Setters are tested directly for clamping and notification, and scripted drags
 * are played over enough frames to finish, including the snap to a page. Positions on the input
 * side are window pixels and layouts are reference units, two to a pixel. The paged tests share a
 * fixture that records page changes and clicks on the first page's button.
 */
#include "UiTestScene.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

TEST(UiSlider, ValuesAreClampedRoundedAndReported) {
    UiTestScene scene;
    Slider& slider = scene.ImageElement("EraSlider", {}).gameObject().AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The value is still 0 and inside the new range, so nothing is reported. Listeners hear about
    // a range change only when it moves the value, as SetMinValue(3) does further down.
    slider.SetMaxValue(11);
    slider.SetValue(7.9f);
    EXPECT_FLOAT_EQ(slider.value(), 7.9f);
    slider.SetValue(40);
    EXPECT_FLOAT_EQ(slider.value(), 11);
    slider.SetValue(11);  // unchanged: nobody is told
    slider.SetValue(-3);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    slider.SetWholeNumbers(true);
    slider.SetValue(4.6f);
    EXPECT_FLOAT_EQ(slider.value(), 5);
    slider.SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider.value(), 2);
    slider.SetMinValue(3);  // the range moved past the value
    EXPECT_FLOAT_EQ(slider.value(), 3);
    // Holds the values after clamping and rounding: 40 arrives as 11 and 4.6 as 5. The repeated 11
    // and the silent 2 are missing.
    EXPECT_EQ(heard, (std::vector<float>{7.9f, 11, 0, 5, 3}));
}

TEST(UiSlider, ThePointerSetsTheValueAndTheFillFollows) {
    UiTestScene scene;
    // 880 units wide in the middle of the screen: pixels 50..490.
    Image& track =
        scene.ImageElement("EraSlider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 60}});
    RectTransform& fill =
        scene.Element("Fill", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, &track.transform());
    Slider& slider = track.gameObject().AddComponent<Slider>();
    // The slider resizes this child to show its value; the fill is stretched over the track, so at
    // full value it would be 440 pixels wide.
    slider.fillRect = &fill;
    slider.SetMaxValue(11);
    scene.Step();
    // The drag ends 220 pixels into the 440 pixel track, which is half of 11, or 5.5. It lasts 0.1
    // seconds, about six frames, so twelve steps leave room for the release.
    UiTestDriver::Drag(*scene.input, {50, 480}, {270, 480}, scene.NextFrameTime(), 0.1);
    scene.Step(12);
    EXPECT_NEAR(slider.value(), 5.5f, 1e-3f);
    EXPECT_NEAR(fill.GetScreenRect().width, 220, 0.01f);
    slider.interactable = false;
    // The right end of the track would give 11 if the slider still listened.
    UiTestDriver::Tap(*scene.input, {490, 480}, scene.NextFrameTime());
    scene.Step(3);
    EXPECT_NEAR(slider.value(), 5.5f, 1e-3f);
}

// Three pages of 1080 units in a full-screen view, with a button on the first page.
class UiPagedScroll : public ::testing::Test {
  protected:
    UiPagedScroll() {
        RectTransform& view = scene.Element("Scroll", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // Anchored to the view's left edge with a width of 3 * 1080 units, so page i is in view
        // when the content's anchored x is -1080 * i.
        content =
            &scene.Element("Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {3240, 0}}, &view.transform());
        for (int i = 0; i < 3; ++i) {
            Image& page = scene.ImageElement("Page" + std::to_string(i),
                                             {{0, 0}, {0, 1}, {0, 0.5f}, {1080.0f * i, 0}, {1080, 0}},
                                             &content->transform());
            if (i == 0) page.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        }
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->onPageChanged.AddListener([this](int p) { pages.push_back(p); });
        // The content is assigned before this first step, so the view is laid out and ready when a
        // test makes its first swipe.
        scene.Step();
    }
    void Swipe(float fromX, float toX) {
        UiTestDriver::Drag(*scene.input, {fromX, 480}, {toX, 480}, scene.NextFrameTime(), 0.1);
        // Thirty frames are half a second: about 0.1 for the drag, and the rest for easing to the
        // page.
        scene.Step(30);  // the drag, the release and the snap
    }

    UiTestScene scene;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> pages;
    int clicks = 0;
};

TEST_F(UiPagedScroll, ASwipeSnapsToTheNearestPage) {
    EXPECT_EQ(scroll->pageCount(), 3);
    // 350 / 540 is about 0.65 of a page, which rounds up to page 1. The next swipe moves 100 /
    // 540, about 0.19, and rounds back.
    Swipe(450, 100);  // 350 of 540 pixels: most of a page
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_FLOAT_EQ(scroll->pagePosition(), 1.0f);
    EXPECT_NEAR(content->anchoredPosition().x, -1080, 1e-3f);
    Swipe(300, 200);  // under half a page: back to where it was
    EXPECT_EQ(scroll->currentPage(), 1);
    Swipe(500, 20);
    Swipe(500, 20);  // no page past the last
    EXPECT_EQ(scroll->currentPage(), 2);
    // Neither the swipe that fell back nor the one past the end is reported; listeners hear only
    // of a page that differs from the last.
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(clicks, 0);  // a swipe that started on the button is not a click
}

TEST_F(UiPagedScroll, GoToFirstPageEasesBackAndWorksWhileHidden) {
    Swipe(450, 100);
    ASSERT_EQ(scroll->currentPage(), 1);
    scroll->GoToFirstPage();
    // The page number changes at once, while the position catches up over the following frames.
    EXPECT_EQ(scroll->currentPage(), 0);
    scene.Step();
    EXPECT_GT(scroll->pagePosition(), 0.0f);  // on its way
    scene.Step(30);
    EXPECT_FLOAT_EQ(scroll->pagePosition(), 0.0f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);

    scroll->SetPageImmediately(2);
    // A hidden view gets no frames to ease in, so the position must already be 0 right after the
    // call, without a step.
    scroll->gameObject().SetActive(false);
    scroll->GoToFirstPage();
    EXPECT_FLOAT_EQ(scroll->pagePosition(), 0.0f);
    scroll->gameObject().SetActive(true);
    UiTestDriver::Tap(*scene.input, {270, 480}, scene.NextFrameTime());
    scene.Step(3);
    EXPECT_EQ(clicks, 1);  // a tap on the first page still clicks its button
}

TEST_F(UiPagedScroll, TheSnapWaitsWhileTheTimeScaleIsZero) {
    Swipe(450, 100);
    ASSERT_EQ(scroll->currentPage(), 1);
    Time::SetTimeScale(0.0f);
    scroll->GoToFirstPage();
    scene.Step(30);
    // Half a second of frames passes, yet the position stays put because the easing runs on scaled
    // time. The request is kept and finishes once the scale is back at 1.
    EXPECT_FLOAT_EQ(scroll->pagePosition(), 1.0f);
    Time::SetTimeScale(1.0f);
    scene.Step(30);
    EXPECT_FLOAT_EQ(scroll->pagePosition(), 0.0f);
}

}  // namespace
}  // namespace pelmora
