/*
 * Drives buttons with scripted pointer events and checks when a press becomes a click, what blocks
 * it and which element is hit. The fixture lays out one button and counts its clicks; helpers
 * queue an event for the next frame, and a step then delivers it. Some tests skip the pointer and
 * click by name or ask the event system directly what lies under a point. Those calls see changed
 * flags without a step, while queued input needs one.
 */
#include "UiTestScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// A 200 x 200 unit button in the middle of a 540 x 960 window: pixels 220..320 by 430..530.
class UiPointer : public ::testing::Test {
  protected:
    // The listener captures the fixture, which owns the scene and so outlives the button. The
    // final step lays the button out, so the tests can hit it from their first event.
    UiPointer() {
        Image& image = scene.ImageElement("RetryButton", {});
        image.rectTransform()->SetSizeDelta({200, 200});
        button = &image.gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        scene.Step();
    }
    // Only queues the event. It is stamped with the next frame's time, so a test has to step after
    // each call; two calls without a step between them would carry the same time.
    void Press(const Vector2& p) { scene.input->Push({scene.NextFrameTime(), ScriptedEvent::Type::Down, p}); }
    void MoveTo(const Vector2& p) {
        scene.input->Push({scene.NextFrameTime(), ScriptedEvent::Type::Move, p});
    }
    void Release(const Vector2& p) { scene.input->Push({scene.NextFrameTime(), ScriptedEvent::Type::Up, p}); }

    UiTestScene scene;
    Button* button = nullptr;
    int clicks = 0;
    const Vector2 inside{270, 480};
    const Vector2 outside{100, 100};
};

TEST_F(UiPointer, ATapOverAButtonClicksItOnRelease) {
    Press(inside);
    scene.Step();
    // The press alone changes the look and nothing else; the click has to wait for the release.
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    Release(inside);
    scene.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(UiPointer, ReleasingAwayFromTheButtonDoesNotClickIt) {
    Press(inside);
    scene.Step();
    MoveTo(outside);
    scene.Step();
    EXPECT_FALSE(button->isPressed());  // the pressed look follows the pointer
    Release(outside);
    scene.Step();
    EXPECT_EQ(clicks, 0);
    // A press that starts elsewhere and ends on the button is no click either.
    Press(outside);
    scene.Step();
    Release(inside);
    scene.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, ANonInteractableButtonIgnoresTapsAndNamedClicks) {
    // The physical tap and the click by name must both respect the flag. The single click counted
    // at the end comes from the one named click made after the flag is restored, so the earlier
    // tap was not held back and delivered later.
    button->interactable = false;
    Press(inside);
    scene.Step();
    Release(inside);
    scene.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(UiTestDriver::ClickButton("RetryButton"));
    button->interactable = true;
    EXPECT_TRUE(UiTestDriver::ClickButton("RetryButton"));
    EXPECT_FALSE(UiTestDriver::ClickButton("NoSuchButton"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, ACanvasGroupThatIsNotInteractableLocksTheButtonsBelow) {
    // The group is on the canvas, an ancestor of the button, whose own flag stays true.
    scene.canvas->gameObject().AddComponent<CanvasGroup>().interactable = false;
    EXPECT_FALSE(UiTestDriver::ClickButton("RetryButton"));
    // The tap is queued and reported as successful although the button is locked, so the return
    // value says nothing about a click. The unchanged count after the steps is what proves the
    // lock.
    ASSERT_TRUE(UiTestDriver::TapButton(*scene.input, "RetryButton", scene.NextFrameTime()));
    scene.Step(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, RemoveAllListenersSilencesTheButtonEvenDuringItsOwnClick) {
    int second = 0;
    // As an upgrade button does: its click handler removes every listener, itself included.
    button->onClick.AddListener([&] {
        ++second;
        button->onClick.RemoveAllListeners();
    });
    EXPECT_TRUE(UiTestDriver::ClickButton("RetryButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
    ASSERT_TRUE(UiTestDriver::TapButton(*scene.input, "RetryButton", scene.NextFrameTime()));
    scene.Step(3);
    EXPECT_EQ(clicks, 1);
    const int id = button->onClick.AddListener([&] { ++second; });
    button->onClick.RemoveListener(id);
    // Returns true with no listener left: the result tells that the button accepted the click, not
    // that somebody heard it.
    EXPECT_TRUE(UiTestDriver::ClickButton("RetryButton"));
    EXPECT_EQ(second, 1);
}

TEST_F(UiPointer, ThePressedLookTintsTheTargetGraphicUntilRelease) {
    auto* image = button->GetComponent<Image>();
    UiDrawHub& hub = scene.engine.GetModule<UiDrawHub>();
    ASSERT_NE(hub.source, nullptr);
    // Collects a new list on each call, so every check sees the current tint. The lambda returns
    // the colour by value and keeps no reference into the list.
    auto drawnColor = [&] { return hub.source->CollectDrawList(540, 960).items.at(0).color; };
    EXPECT_EQ(drawnColor(), button->normalColor);
    Press(inside);
    scene.Step();
    EXPECT_EQ(drawnColor(), button->pressedColor);
    Release(inside);
    scene.Step();
    EXPECT_EQ(drawnColor(), button->normalColor);
    button->interactable = false;
    EXPECT_EQ(drawnColor(), button->disabledColor);
    image->color = {1, 0, 0, 1};
    // The tint multiplies the image's own colour channel by channel. Pure red keeps the disabled
    // tint's red and alpha, and its green and blue become 0.
    EXPECT_EQ(drawnColor(), (Color{button->disabledColor.r, 0, 0, button->disabledColor.a}));
}

TEST_F(UiPointer, OnlyActiveEnabledRaycastTargetsAreOverTheInterface) {
    EventSystem& events = scene.engine.GetModule<EventSystem>();
    auto* image = button->GetComponent<Image>();
    EXPECT_EQ(events.RaycastAt(inside), &button->gameObject());
    EXPECT_EQ(events.RaycastAt(outside), nullptr);
    // Each switch is put back before the next one is tried, so every null result has exactly one
    // cause.
    image->raycastTarget = false;
    EXPECT_EQ(events.RaycastAt(inside), nullptr);
    image->raycastTarget = true;
    image->SetEnabled(false);
    EXPECT_EQ(events.RaycastAt(inside), nullptr);
    image->SetEnabled(true);
    button->gameObject().SetActive(false);
    EXPECT_EQ(events.RaycastAt(inside), nullptr);
    button->gameObject().SetActive(true);
    CanvasGroup& group = scene.canvas->gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(events.RaycastAt(inside), nullptr);
    group.blocksRaycasts = true;
    group.alpha = 0.0f;  // invisible still catches the pointer
    EXPECT_EQ(events.RaycastAt(inside), &button->gameObject());
}

TEST_F(UiPointer, ThePointerOverTheInterfaceIsSeenDuringTheFrameOfThePress) {
    // A game component that applies the first-touch rule in its Update.
    struct FirstTouch : Component {
        int overUi = 0, overLevel = 0;
        void Update() override {
            // True only in the frame of the press, so a tap spread over three stepped frames is
            // counted once. The query has to know the pointer's new position by the time this
            // Update runs, or the tap would land in the wrong counter.
            if (!Input::GetMouseButtonDown(0)) return;
            (EventSystem::IsPointerOverUIObject() ? overUi : overLevel)++;
        }
    };
    auto& probe = GameObject::Create("Probe").AddComponent<FirstTouch>();
    UiTestDriver::Tap(*scene.input, inside, scene.NextFrameTime());
    scene.Step(3);
    UiTestDriver::Tap(*scene.input, outside, scene.NextFrameTime());
    scene.Step(3);
    EXPECT_EQ(probe.overUi, 1);
    EXPECT_EQ(probe.overLevel, 1);
}

TEST_F(UiPointer, TheTopmostElementTakesThePress) {
    // A label over the button that is not a raycast target lets the press through; a cover that is
    // one takes it, and a canvas sorted in front covers the whole first canvas.
    Text& label = scene.Element("Label", {}, &button->transform()).gameObject().AddComponent<Text>();
    label.raycastTarget = false;
    EventSystem& events = scene.engine.GetModule<EventSystem>();
    EXPECT_EQ(events.RaycastAt(inside), &button->gameObject());
    label.raycastTarget = true;
    EXPECT_EQ(events.RaycastAt(inside), &label.gameObject());
    EXPECT_TRUE(UiTestDriver::TapButton(*scene.input, "RetryButton", scene.NextFrameTime()));
    scene.Step(3);
    EXPECT_EQ(clicks, 1);  // a child of the button still clicks it

    GameObject& front = GameObject::Create("FrontCanvas");
    front.AddComponent<Canvas>().sortOrder = 5;
    Image& cover = front.AddComponent<Image>();
    EXPECT_EQ(events.RaycastAt(inside), &front);
    // Sorted behind, the cover loses to the label on the first canvas, with no frame stepped in
    // between.
    cover.gameObject().GetComponent<Canvas>()->sortOrder = -5;
    EXPECT_EQ(events.RaycastAt(inside), &label.gameObject());
}

}  // namespace
}  // namespace pelmora
