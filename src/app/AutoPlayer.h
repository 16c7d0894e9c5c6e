// A bot that plays the game through the pointer, as a person would, for --autoplay.
#pragma once

#include "app/BotSkill.h"
#include "flow/GirlType.h"
#include "platform/headless/ScriptedInput.h"

#include <array>
#include <cstdint>
#include <random>
#include <unordered_map>

namespace pelmora {

class Engine;
class SplineRoadDecisionController;

/// Looks at the scene before every frame and queues the pointer events of that frame on the scripted
/// input backend it is given: a tap to start, a held drag that steers towards the better gate of a
/// pair, through good single gates and round bad ones, towards men otherwise, the door its choice rule
/// prefers at the fork, and taps on the claim, retry and upgrade buttons it finds by their names. It
/// never calls game code to act, so what it does is what a player could do. A skill below the best
/// answers each new gate, man or door late and off its aim, and sometimes takes the wrong gate. Same
/// seed and skill, same run.
class AutoPlayer {
  public:
    /// `input` must outlive the bot (the engine's input backend); `seed` drives its own choices only.
    AutoPlayer(ScriptedInput& input, std::uint32_t seed, bool preferVideoClaims, BotSkill skill = {});

    /// Called before every engine step.
    void Think(Engine& engine);

  private:
    enum class Pointer { Up, Down };
    /// What it makes of one gate item, man or door when it first sees it.
    struct Judgement {
        bool wrong = false;  ///< takes the worse gate of a pair, or a bad single gate
        float aimOff = 0.0f;
        double reaction = 0.0;
    };

    void PlayRun(Engine& engine);
    /// World x of the door it takes at this fork.
    float DoorTarget(const SplineRoadDecisionController& fork);
    /// The judgement of `seen` (a pair, gate, man or door), drawn when first seen; `wrongShare` is the
    /// chance of a wrong choice there.
    const Judgement& Judge(const void* seen, double wrongShare);
    /// The target its finger answers with: the one of the previous thing seen until its reaction has
    /// passed, then this one off by its aim.
    float Answer(const void* seen, float target, float girlX, double now);
    /// A draw in [0, 1) of the error stream.
    double Unit();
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
    BotSkill skill_;
    // Its errors' own stream, so the best player's choices draw exactly what they always drew.
    std::mt19937 errorRng_;
    std::unordered_map<const void*, Judgement> judged_;  ///< this run's; cleared between runs
    bool answering_ = false;
    const void* answered_ = nullptr;
    double seenAt_ = 0.0;
    float heldTarget_ = 0.0f;
};

}  // namespace pelmora
