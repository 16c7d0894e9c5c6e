// The man who stands on the road: his template, the pools of what he leaves behind, and his state fields.
#pragma once

#include <string_view>

namespace pelmora {

class Engine;
class GameObject;
class StateReport;
class Transform;

/// What a game editor would hold for the man.
class ManContent {
  public:
    /// The template's name, which is also the record name of the level files.
    static constexpr std::string_view kTemplate = "KissableDude";
    /// Death clips in his animator (Death0, Death1).
    static constexpr int kDeathAnimationCount = 2;
    /// Money stacks he shows when he pays (at least 1, so a payout always has a last arrival).
    static constexpr int kMoneyStackAmount = 3;

    /// Registers the man's template.
    static void RegisterTemplates(Engine& engine);
    /// Builds one man: the named root carries the collider the powers' search finds.
    static GameObject& Build();
    /// The man's head (the target of hearts and projectiles), or null when his model has none.
    static Transform* Head(GameObject& man);
    /// The in-love eyes (hidden until he falls in love), or null when his model has none.
    static GameObject* InLoveEyes(GameObject& man);
    /// menHit, menFollowing and dollarsInFlight.
    static void AddStateFields(StateReport& report);
};

}  // namespace pelmora
