// Stops the game while the player is away: the window lost its focus or was minimised, or the
// controller in use was unplugged. Time stands still under a card that says why, until a tap.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

#include <string_view>

namespace pelmora {

class GameObject;
class Text;

/// Persistent. While paused the time scale is held at 0; whatever scale another part sets meanwhile (an
/// advert ending) is the one restored on resume.
class PauseManager : public Singleton<PauseManager> {
  public:
    static constexpr std::string_view PAUSED = "Paused";
    static constexpr std::string_view CONTROLLER_DISCONNECTED = "Controller disconnected";

    /// The card shown while paused (a full-screen button whose click resumes) and its title.
    Ref<GameObject> card;
    Ref<Text> title;

    /// Pauses with the reason as the card's title; pausing again only changes the title.
    void Pause(std::string_view reason);
    /// Back to the time scale of before; nothing when not paused.
    void Resume();
    bool isPaused() const { return paused_; }
    /// True while the instance exists and is paused.
    static bool IsGamePaused() { return Instance && Instance->paused_; }

  protected:
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

  private:
    void HoldTimeStill();
    bool paused_ = false;
    float resumeScale_ = 1.0f;
};

}  // namespace pelmora
