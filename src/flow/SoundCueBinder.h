// Gives the game's announced moments their sounds: the level events of the hub, the music of the menu
// and of the run, and a press sound for every button.
#pragma once

namespace pelmora {

class Engine;
class GameObject;

/// Held by the sound manager, bound for as long as it is the instance. A plain member rather than a
/// component, so the scene's objects stay as they are without sound.
class SoundCueBinder {
  public:
    /// Buttons whose own click already plays a cue (the settings toggles' Switch).
    static bool HasOwnCue(const GameObject& button);

    /// Subscribes to the hub (which exists by then: it is made first) and hooks the button presses.
    void Bind(Engine& engine);
    void Unbind(Engine& engine);

  private:
    void OnLevelStart(int level);
    void OnLevelWon(int level);
    void OnLevelLose(int level);
    void OnLevelLoad();

    bool subscribed_ = false;
};

}  // namespace pelmora
