// What the witch's staff and the singer's microphone share: the attack type decides what the fired
// moment does, and every attack ends with the hit effects.
#pragma once

#include "powers/AttackType.h"
#include "powers/AttackWeapon.h"

namespace pelmora {

/// Trails glow from the fired moment to the end of the attack. The muzzle-flash list is configuration
/// only: these weapons never play it.
class CastingWeapon : public AttackWeapon {
  public:
    AttackType attackType = AttackType::Ranged;

    /// Ranged: fires at `target`. Melee: trails on. Melter and Aura: nothing.
    void AnimationActionStart(GameObject& target) override;
    /// Trails on.
    void MeleeActionStart();
    /// Switches every trail's emission on or off; the effects are not restarted.
    void SetActiveTrails(bool on) { SetTrailEmission(on); }
    /// Trails on and one projectile towards `target`.
    void RangedActionStart(GameObject& target);
    /// Hit effects, then trails off; for every attack type.
    void ActionFinish();
    /// Every hit effect rewound and played.
    void ActivateHitVfx() { Replay(hitVfx); }
    void FinishAttack() override { ActionFinish(); }
};

}  // namespace pelmora
