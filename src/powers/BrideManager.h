// The Bride girl type's power component on the horizontal movee: slaps.
#pragma once

#include "powers/AttackPower.h"

namespace pelmora {

/// Slaps one man at a time with her hand's WeaponController; the man dies at the clip's end.
class BrideManager : public AttackPower {
  public:
    /// Trigger `Slap`.
    void ActivateActionAnimation() override { PlayAttack(AnimationParameters::Slap); }
    /// Handler of the bride's projectile-fired clip event.
    void WarriorRangedProjectileFire() { OnAttackFired(); }
    /// Handler of the bride's finished clip event.
    void WarriorAnimationComplete() { OnAttackFinished(); }

  protected:
    AttackWeapon* FindWeapon() const override;
};

}  // namespace pelmora
