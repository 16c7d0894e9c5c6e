#include "flow/PauseManager.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

#include <string>

namespace pelmora {

void PauseManager::Pause(std::string_view reason) {
    if (Text* label = title.Get()) label->SetText(reason);
    if (!paused_) Debug::Log("Game paused: " + std::string(reason));
    if (GameObject* object = card.Get()) object->SetActive(true);
    if (paused_) return;
    paused_ = true;
    resumeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
}

void PauseManager::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (GameObject* object = card.Get()) object->SetActive(false);
    Time::SetTimeScale(resumeScale_);
}

// A scale set by someone else while paused is taken as the one to come back to.
void PauseManager::HoldTimeStill() {
    if (!paused_ || Time::timeScale() == 0.0f) return;
    resumeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
}

void PauseManager::Update() {
    if (Instance != this) return;
    if (Input::gamepadLost()) Pause(CONTROLLER_DISCONNECTED);
    HoldTimeStill();
}

void PauseManager::LateUpdate() {
    if (Instance == this) HoldTimeStill();
}

void PauseManager::OnApplicationFocus(bool hasFocus) {
    if (Instance == this && !hasFocus) Pause(PAUSED);
}

void PauseManager::OnApplicationPause(bool paused) {
    if (Instance == this && paused) Pause(PAUSED);
}

}  // namespace pelmora
