// The hub's level events and the interface's button presses, turned into sound cues.
#include "flow/SoundCueBinder.h"

#include "flow/EventManager.h"
#include "flow/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace pelmora {

bool SoundCueBinder::HasOwnCue(const GameObject& button) {
    return button.name() == "SoundButton" || button.name() == "VibrationButton";
}

void SoundCueBinder::Bind(Engine& engine) {
    if (EventManager* hub = EventManager::Instance) {
        hub->OnLevelStart.Subscribe(this, &SoundCueBinder::OnLevelStart);
        hub->OnLevelWon.Subscribe(this, &SoundCueBinder::OnLevelWon);
        hub->OnLevelLose.Subscribe(this, &SoundCueBinder::OnLevelLose);
        hub->OnLevelLoad.Subscribe(this, &SoundCueBinder::OnLevelLoad);
        subscribed_ = true;
    }
    engine.GetModule<EventSystem>().onButtonClicked = [](Button& button) {
        if (!HasOwnCue(button.gameObject())) SoundManager::TryPlay("Button");
    };
}

void SoundCueBinder::Unbind(Engine& engine) {
    engine.GetModule<EventSystem>().onButtonClicked = nullptr;
    EventManager* hub = EventManager::Instance;
    if (!subscribed_ || !hub) return;
    subscribed_ = false;
    hub->OnLevelStart.Unsubscribe(this, &SoundCueBinder::OnLevelStart);
    hub->OnLevelWon.Unsubscribe(this, &SoundCueBinder::OnLevelWon);
    hub->OnLevelLose.Unsubscribe(this, &SoundCueBinder::OnLevelLose);
    hub->OnLevelLoad.Unsubscribe(this, &SoundCueBinder::OnLevelLoad);
}

void SoundCueBinder::OnLevelStart(int /*level*/) {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayMusic("RunMusic");
}

// The end cue plays alone: the run's music stops under it, the menu's comes back with the next level.
void SoundCueBinder::OnLevelWon(int /*level*/) {
    if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
    SoundManager::TryPlay("Win");
}

void SoundCueBinder::OnLevelLose(int /*level*/) {
    if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
    SoundManager::TryPlay("Lose");
}

void SoundCueBinder::OnLevelLoad() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayMusic("MenuMusic");
}

}  // namespace pelmora
