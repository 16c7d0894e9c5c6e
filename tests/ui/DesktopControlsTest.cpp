// The keyboard and a game controller as a desktop player meets them, through the real game and the
// scripted input: steering like a steady drag, taps, closing, the pause card, the focus ring and
// fullscreen.
#include "content/GameTestScene.h"

#include "content/WardrobeContent.h"
#include "flow/GameManager.h"
#include "flow/PauseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestDriver.h"
#include "run/TouchControlHelper.h"
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pelmora {
namespace {

const Vector2 kRoad{270.0f, 480.0f};
// She reaches the doors 2 s after the start and the fork's curve carries her for about 1.9 s more;
// steering waits until it ends.
constexpr double kPastTheFork = 4.3;
constexpr double kSteerSeconds = 0.3;

struct Controls : GameTestScene {
    Controls() { StartToMenu(); }

    void Push(ScriptedEvent e) {
        e.t = NextFrameTime();
        input->Push(e);
    }
    void HoldKey(KeyCode key, bool down) {
        Push({.type = ScriptedEvent::Type::Key, .key = key, .down = down});
    }
    void Pad(GamepadButton button, bool down) {
        Push({.type = ScriptedEvent::Type::Gamepad, .down = down, .button = button});
    }
    void Stick(float x) {
        Push({.type = ScriptedEvent::Type::Gamepad, .axis = GamepadAxis::LeftX, .value = x});
    }
    void PadPress(GamepadButton button) {
        Pad(button, true);
        Step();
        Pad(button, false);
        Step();
    }
    float PlayerX() const { return report.Collect()["playerX"].get<float>(); }
    float PlayerZ() const { return report.Collect()["playerZ"].get<float>(); }
    GameManager& game() const { return *GameManager::Instance; }
    EventSystem& events() { return engine.GetModule<EventSystem>(); }
    PauseManager& pause() const { return *PauseManager::Instance; }
    std::string PauseTitle() const { return std::string(pause().title->text()); }
    bool RingDrawn() {
        const UiSystem& ui = engine.GetModule<UiSystem>();
        const UiDrawList& list = engine.GetModule<UiSystem>().CollectDrawList(540, 960);
        for (const UiDrawItem& item : list.items) {
            if (item.kind == UiDrawItem::Kind::Image && item.texture.empty() &&
                item.color == ui.focusRingColor)
                return true;
        }
        return false;
    }
};

// How far she moves sideways in kSteerSeconds of the run, steered by `steer` (which starts and stops it).
float SteeredDistance(const std::function<void(Controls&, bool)>& steer) {
    Controls scene;
    scene.Tap(kRoad);
    scene.StepSeconds(kPastTheFork);
    const float start = scene.PlayerX();
    steer(scene, true);
    scene.StepSeconds(kSteerSeconds);
    steer(scene, false);
    scene.Step(3);
    return scene.PlayerX() - start;
}

TEST(DesktopControls, HeldSteeringKeysAndTheStickSteerAsASteadyDragWould) {
    // The finger the keys stand in for: a drag at the keys' speed, one move a frame.
    const float drag = SteeredDistance([at = kRoad](Controls& s, bool start) mutable {
        if (!start) return s.input->Push({s.NextFrameTime(), ScriptedEvent::Type::Up, at, KeyCode::None});
        const double t = s.NextFrameTime();
        const float perFrame = TouchControlHelper::keyDragSpeed * 540.0f / 60.0f;
        for (int i = 0; i <= 60 * kSteerSeconds; ++i) {
            s.input->Push({t + i / 60.0, i == 0 ? ScriptedEvent::Type::Down : ScriptedEvent::Type::Move, at,
                           KeyCode::None});
            at.x += perFrame;
        }
    });
    // 10 world units a screen width, less what the smoothing (0.05 s) lags behind.
    EXPECT_NEAR(drag, 10.0f * TouchControlHelper::keyDragSpeed * (kSteerSeconds - 0.05), 0.1f);
    struct Case {
        const char* name;
        float direction;
        std::function<void(Controls&, bool)> steer;
    };
    const Case cases[] = {
        {"Right", 1, [](Controls& s, bool on) { s.HoldKey(KeyCode::RightArrow, on); }},
        {"D", 1, [](Controls& s, bool on) { s.HoldKey(KeyCode::D, on); }},
        {"Left", -1, [](Controls& s, bool on) { s.HoldKey(KeyCode::LeftArrow, on); }},
        {"A", -1, [](Controls& s, bool on) { s.HoldKey(KeyCode::A, on); }},
        {"DPadRight", 1, [](Controls& s, bool on) { s.Pad(GamepadButton::DPadRight, on); }},
        {"stick left", -1, [](Controls& s, bool on) { s.Stick(on ? -1.0f : 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drag's first pressed frame gives no travel; the keys' does.
        EXPECT_NEAR(SteeredDistance(c.steer), c.direction * drag, 0.12f);
    }
    // A stick resting inside its dead zone steers nothing.
    EXPECT_EQ(SteeredDistance([](Controls& s, bool on) { s.Stick(on ? 0.2f : 0.0f); }), 0.0f);
}

TEST(DesktopControls, ReturnAndControllerAStartTheRunAndSpaceStaysTheTimeSwitch) {
    for (const bool pad : {false, true}) {
        Controls scene;
        pad ? scene.PadPress(GamepadButton::A) : scene.Press(KeyCode::Return);
        EXPECT_TRUE(scene.game().gameActive) << pad;
    }
    Controls scene;
    scene.Press(KeyCode::Space);
    EXPECT_FALSE(scene.game().gameActive);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(DesktopControls, TheGamePausesWhileThePlayerIsAwayAndATapResumes) {
    struct Case {
        const char* name;
        std::function<void(Controls&)> leave;
        std::string_view title;
        std::function<void(Controls&)> back;
    };
    const Case cases[] = {
        {"focus lost, tap", [](Controls& s) { s.engine.SendApplicationFocus(false); }, PauseManager::PAUSED,
         [](Controls& s) {
             s.Tap({100.0f, 700.0f});
         }},
        {"minimised, Return", [](Controls& s) { s.engine.SendApplicationPause(true); }, PauseManager::PAUSED,
         [](Controls& s) { s.Press(KeyCode::Return); }},
        {"unplugged, A",
         [](Controls& s) {
             s.Push({.type = ScriptedEvent::Type::Gamepad, .connected = false});
             s.Step();
         },
         PauseManager::CONTROLLER_DISCONNECTED, [](Controls& s) { s.PadPress(GamepadButton::A); }},
        {"focus lost, Space", [](Controls& s) { s.engine.SendApplicationFocus(false); }, PauseManager::PAUSED,
         [](Controls& s) { s.Press(KeyCode::Space); }},
        {"focus lost, Escape", [](Controls& s) { s.engine.SendApplicationFocus(false); },
         PauseManager::PAUSED, [](Controls& s) { s.Press(KeyCode::Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controls scene;
        scene.Stick(0.0f);  // a controller is plugged in from the start
        scene.Tap(kRoad);
        scene.StepSeconds(0.5);
        c.leave(scene);
        const float z = scene.PlayerZ();
        scene.StepSeconds(1.0);
        EXPECT_TRUE(scene.pause().isPaused());
        EXPECT_TRUE(scene.pause().card->activeSelf());
        EXPECT_EQ(scene.PauseTitle(), c.title);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(scene.PlayerZ(), z);
        c.back(scene);
        EXPECT_FALSE(scene.pause().isPaused());
        EXPECT_FALSE(scene.pause().card->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        scene.StepSeconds(0.2);
        EXPECT_GT(scene.PlayerZ(), z);
    }
}

TEST(DesktopControls, ATapOnThePauseCardOnlyResumes) {
    Controls scene;
    scene.engine.SendApplicationFocus(false);
    scene.Tap(kRoad);
    EXPECT_FALSE(scene.pause().isPaused());
    EXPECT_FALSE(scene.game().gameActive);  // the tap was the card's, not the road's
}

TEST(DesktopControls, AnAdvertEndingUnderThePauseCardLeavesTimeStillUntilTheTap) {
    Controls scene;
    AdManager::Instance->InterstitialOpened();
    scene.engine.SendApplicationFocus(false);
    AdManager::Instance->InterstitialClosed();  // the advert runs on real time, behind the card
    scene.Step();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    scene.Press(KeyCode::Return);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(DesktopControls, EscapeClosesTheOpenPanelElsePausesAndControllerBOnlyCloses) {
    Controls scene;
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad);
        ASSERT_TRUE(
            UiTestDriver::TapButton(*scene.input, WardrobeContent::kOpenButton, scene.NextFrameTime()));
        scene.StepSeconds(0.5);
        ASSERT_TRUE(scene.game().isWardrobeOpen);
        pad ? scene.PadPress(GamepadButton::B) : scene.Press(KeyCode::Escape);
        scene.StepSeconds(0.5);
        EXPECT_FALSE(scene.game().isWardrobeOpen);
        EXPECT_FALSE(scene.pause().isPaused());
    }
    scene.PadPress(GamepadButton::B);
    EXPECT_FALSE(scene.pause().isPaused());
    scene.Press(KeyCode::Escape);
    EXPECT_TRUE(scene.pause().isPaused());
    scene.Press(KeyCode::Escape);
    EXPECT_FALSE(scene.pause().isPaused());
}

TEST(DesktopControls, TabMovesAFocusRingThatReturnAndSpacePressAndAPointerPressDrops) {
    Controls scene;
    EXPECT_FALSE(scene.RingDrawn());
    scene.Press(KeyCode::Tab);
    // Reading order: the sound switch sits first, top left.
    ASSERT_NE(scene.events().focusedButton(), nullptr);
    EXPECT_EQ(scene.events().focusedButton()->gameObject().name(), "SoundButton");
    EXPECT_TRUE(scene.RingDrawn());
    scene.Press(KeyCode::Return);
    EXPECT_FALSE(scene.game()._soundOn);
    EXPECT_FALSE(scene.game().gameActive);
    scene.Press(KeyCode::Space);
    EXPECT_TRUE(scene.game()._soundOn);
    EXPECT_EQ(Time::timeScale(), 1.0f);  // a press of the button, not the time switch
    // Shift+Tab goes back round to the last button; the pointer drops the focus.
    scene.HoldKey(KeyCode::LeftShift, true);
    scene.Press(KeyCode::Tab);
    scene.HoldKey(KeyCode::LeftShift, false);
    EXPECT_NE(scene.events().focusedButton()->gameObject().name(), "SoundButton");
    scene.Tap(kRoad);
    EXPECT_EQ(scene.events().focusedButton(), nullptr);
    EXPECT_FALSE(scene.RingDrawn());
}

TEST(DesktopControls, TheFocusSkipsButtonsAnOpenPanelCovers) {
    Controls scene;
    ASSERT_TRUE(UiTestDriver::TapButton(*scene.input, WardrobeContent::kOpenButton, scene.NextFrameTime()));
    scene.StepSeconds(0.5);
    for (int i = 0; i < 12; ++i) {
        scene.Press(KeyCode::Tab);
        ASSERT_NE(scene.events().focusedButton(), nullptr);
        EXPECT_NE(scene.events().focusedButton()->gameObject().name(), "SoundButton") << i;
        EXPECT_NE(scene.events().focusedButton()->gameObject().name(), WardrobeContent::kOpenButton) << i;
    }
}

TEST(DesktopControls, F11AndAltReturnSwitchFullscreenAndReturnAloneDoesNot) {
    Controls scene;
    scene.Press(KeyCode::F11);
    EXPECT_TRUE(Screen::fullScreen());
    scene.HoldKey(KeyCode::LeftAlt, true);
    scene.Press(KeyCode::Return);
    scene.HoldKey(KeyCode::LeftAlt, false);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_FALSE(scene.game().gameActive);  // Alt+Return is no tap
    scene.Press(KeyCode::Return);
    EXPECT_FALSE(Screen::fullScreen());
}

}  // namespace
}  // namespace pelmora
