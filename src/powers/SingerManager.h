// The Singer girl type's power component on the horizontal movee: songs through her microphone.
#pragma once

#include "powers/AttackPower.h"

namespace pelmora {

/// Sings at one man at a time with the MicrophoneController; her men fall in love instead of dying.
class SingerManager : public AttackPower {
  public:
    /// Trigger `Sing`.
    void ActivateActionAnimation() override { PlayAttack(AnimationParameters::Sing); }
    /// Handler of the singer's projectile-fired clip event.
    void RangedProjectileFire() { OnAttackFired(); }
    /// Handler of the singer's finished clip event.
    void AnimationComplete() { OnAttackFinished(); }

  protected:
    AttackWeapon* FindWeapon() const override;
    /// He falls in love, joins the column and pays.
    void Settle(KissableDudeController& dude) override;
};

}  // namespace pelmora
