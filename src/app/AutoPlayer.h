// A bot that plays the game through the pointer, as a person would, for --autoplay.
#pragma once

#include "flow/GirlType.h"
#include "platform/headless/ScriptedInput.h"

#include <array>
#include <cstdint>
#include <random>

namespace pelmora {

class Engine;
class SplineRoadDecisionController;

/// Looks at the scene before every frame and queues the pointer events of that frame on the scripted
/// input backend it is given: a tap to start, a held drag that steers towards the better gate of a
/// pair, through good single gates and round bad ones, towards men otherwise, the door its choice rule
/// prefers at the fork, and taps on the claim, retry and upgrade buttons it finds by their names. It
/// never calls game code to act, so what it does is what a player could do. Same seed, same run.
class AutoPlayer {
  public:
    /// `input` must outlive the bot (the engine's input backend); `seed` drives its own choices only.
    AutoPlayer(ScriptedInput& input, std::uint32_t seed, bool preferVideoClaims);

    /// Called before every engine step.
    void Think(Engine& engine);

  private:
    enum class Pointer { Up, Down };

    void PlayRun(Engine& engine);
    /// World x of the door it takes at this fork.
    float DoorTarget(const SplineRoadDecisionController& fork);
    void PlayMenus(Engine& engine);
    bool TapButtonNamed(Engine& engine, double now);
    void Steer(float girlX, float targetX, double now);
    void Press(const Vector2& at, double now);
    void Release(double now);
    void MoveTo(const Vector2& at, double now);

    ScriptedInput& input_;
    std::mt19937 rng_;
    bool preferVideoClaims_;
    Pointer pointer_ = Pointer::Up;
    Vector2 position_{0.0f};
    double nextTapTime_ = 0.0;
    int levelSeen_ = -1;
    int upgradeTries_ = 0;  ///< looks left at the cheaper upgrade button this level; 0: no purchase
    bool doorChosen_ = false;
    GirlType door_ = GirlType::Princess;
    std::array<int, kAllGirlTypes.size()> timesPlayed_{};
};

}  // namespace pelmora
