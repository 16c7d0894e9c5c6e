// What the five attacking powers share: one man at a time, paced by the attack clip's two events.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"
#include "powers/AnimationParameters.h"

#include <cstdint>
#include <vector>

namespace pelmora {

class AnimationController;
class AttackWeapon;
class GameObject;
class KissableDudeController;
class PlayerManager;

/// Searches ahead while no attack is under way; a man found starts one attack clip. The clip's fired
/// event starts the weapon's blow or shot, its finished event ends the blow and settles the man, and only
/// then does the search resume. The girl's one state machine raises the events of every type, so they
/// act only while this power is enabled and attacking. Switching the power off drops the attack under
/// way (the man stays hit), so a power switched on again is never stuck waiting for an old clip.
class AttackPower : public Component {
  public:
    /// Scaled seconds an attack waits for its finished event before it ends without it: longer than any
    /// attack clip (0.8 s, 0.89 s at the slowest variant, plus the crossfade). A clip cut off by another
    /// one (a gate's transformation) never raises the event, and the power would attack no one again.
    static constexpr float kFinishTimeout = 1.5f;

    /// The girl's animation, which plays the attack clips.
    Ref<AnimationController> animationController;
    /// The player hub, through which the transformation step is read.
    Ref<PlayerManager> playerManager;
    /// Origin and forward direction of the search.
    Ref<GameObject> horizontalMovee;
    /// Search origin in the movee's local space.
    Vector3 raycastOffset{0.0f};
    /// Layer mask of the men.
    int raycastLayer = 0;
    /// Search length of each transformation step, world units.
    std::vector<float> raycastLengths;
    /// Ids of the men this power has hit; kept for the whole level, also while disabled.
    std::vector<std::int32_t> shotObjectGUIDs;
    /// The man of the attack under way.
    Ref<KissableDudeController> currentKissableDude;
    /// True while no attack is under way.
    bool canRaycast = true;

    /// The search, every frame while enabled and not attacking.
    void CheckRaycast();
    /// raycastLengths[current step]; 0 when the list has no entry for the step.
    float GetRaycastLength() const;
    /// Starts the attack clip of the current step.
    virtual void ActivateActionAnimation() = 0;
    /// Same as ActivateActionAnimation; the arguments are not used.
    void OnRaycastSuccess(const Vector3& point, KissableDudeController& dude);

  protected:
    /// The transformation step (0..11); 0 without a player hub.
    int CurrentStep() const;
    /// The clip's fired moment: the weapon starts its blow or shot at the man's head.
    void OnAttackFired();
    /// The clip's finished moment: the weapon ends its attack, the man is settled, the search resumes.
    void OnAttackFinished();
    /// The first active weapon of this power's kind on its object or below; null when there is none.
    virtual AttackWeapon* FindWeapon() const = 0;
    /// What the attack does to the man: he dies and pays.
    virtual void Settle(KissableDudeController& dude);
    /// The name of a per-step list without an entry for `step`, or null when every list has one.
    virtual const char* ShortListAt(int step) const;
    /// Sets `Random` to a uniform variant in 0 .. variants-1 (0 for fewer than two), then fires `trigger`.
    void PlayAttack(int variants, AnimationParameters trigger);
    /// Fires `trigger` alone.
    void PlayAttack(AnimationParameters trigger);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    /// Whether the current step's configuration lets the search run; says why not once per step.
    bool StepUsable(int step);
    /// The weapon ends its attack, the man is settled, the search resumes.
    void EndAttack();

    int reportedStep_ = -1;
    float attackSeconds_ = 0.0f;  // scaled time since the attack under way began
};

}  // namespace pelmora
