// Gives the game's announced moments their sounds: the level events of the hub, the music of the menu
// and of the run, and a press sound for every button.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

/// Made with the sound manager in the first scene, on its object, so it lives as long. It subscribes at
/// creation (after the hub's), so the first level's load already starts the menu music.
class SoundCueBinder : public Component {
  public:
    /// Buttons whose own click already plays a cue (the settings toggles' Switch).
    static bool HasOwnCue(const GameObject& button);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLevelStart(int level);
    void OnLevelWon(int level);
    void OnLevelLose(int level);
    void OnLevelLoad();

    bool subscribed_ = false;
};

}  // namespace pelmora
