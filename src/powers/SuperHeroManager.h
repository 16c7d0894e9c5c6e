// The SuperHero girl type's power component on the horizontal movee: punches.
#pragma once

#include "powers/AttackPower.h"

namespace pelmora {

/// Punches one man at a time with her fist's WeaponController; the man dies at the clip's end.
class SuperHeroManager : public AttackPower {
  public:
    /// Punch variants the state machine offers.
    static constexpr int kPunchVariants = 3;

    /// `Random` = 0, 1 or 2, then trigger `Punch`.
    void ActivateActionAnimation() override { PlayAttack(kPunchVariants, AnimationParameters::Punch); }
    /// Handler of the superhero's projectile-fired clip event.
    void RangedProjectileFire() { OnAttackFired(); }
    /// Handler of the superhero's finished clip event.
    void AnimationComplete() { OnAttackFinished(); }

  protected:
    AttackWeapon* FindWeapon() const override;
};

}  // namespace pelmora
