#include "ui/DesktopControls.h"

#include "flow/GameManager.h"
#include "flow/PauseManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace pelmora {
namespace {

bool AltHeld() {
    return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
}

bool ShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

bool RunOn() {
    return GameManager::Instance && GameManager::Instance->gameActive;
}

}  // namespace

void DesktopControls::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

void DesktopControls::Update() {
    EventSystem& events = EventSystem::Current();
    HandleFullScreen();
    HandleTap(events);
    HandleClose(events);
    HandleFocus(events);
}

void DesktopControls::HandleFullScreen() {
    if (Input::GetKeyDown(KeyCode::F11) || (Input::GetKeyDown(KeyCode::Return) && AltHeld()))
        Screen::SetFullScreen(!Screen::fullScreen());
}

void DesktopControls::HandleTap(EventSystem& events) {
    const bool paused = PauseManager::IsGamePaused();
    const bool tapKey =
        (Input::GetKeyDown(KeyCode::Return) && !AltHeld()) || Input::GetGamepadButtonDown(GamepadButton::A);
    // Space stays the developer time switch unless it has a pause card or a focused button to press.
    const bool space = Input::GetKeyDown(KeyCode::Space) && (paused || events.focusedButton());
    if (!tapKey && !space) return;
    if (paused) {
        PauseManager::Instance->Resume();
    } else if (!events.SubmitFocus() && tapKey && GameManager::Instance) {
        GameManager::Instance->StartRunByTap();
    }
}

void DesktopControls::HandleClose(EventSystem& events) {
    const bool pauseKey =
        Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::Start);
    const bool closeKey = Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::B);
    if (!pauseKey && !closeKey) return;
    PauseManager* pause = PauseManager::Instance;
    if (pause && pause->isPaused()) {
        if (pauseKey) pause->Resume();
    } else if (Button* close = closeKey ? OpenPanelCloseButton(events) : nullptr) {
        events.Click(*close);
    } else if (pauseKey && pause) {
        pause->Pause(PauseManager::PAUSED);
    }
}

Button* DesktopControls::OpenPanelCloseButton(EventSystem& events) const {
    for (Button* button : engine().GetModule<UiSystem>().buttons()) {
        const std::string& name = button->gameObject().name();
        const bool isClose =
            std::find(closeButtonNames.begin(), closeButtonNames.end(), name) != closeButtonNames.end();
        if (isClose && events.IsReachable(*button)) return button;
    }
    return nullptr;
}

void DesktopControls::HandleFocus(EventSystem& events) {
    int step = 0;
    if (Input::GetKeyDown(KeyCode::Tab)) step = ShiftHeld() ? -1 : 1;
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadDown))
        step = 1;
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadUp)) step = -1;
    if (!RunOn()) {
        if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadRight))
            step = 1;
        if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadLeft))
            step = -1;
    }
    if (step != 0) events.MoveFocus(step);
}

}  // namespace pelmora
