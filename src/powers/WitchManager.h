// The Witch girl type's power component on the horizontal movee: spells cast with her staff.
#pragma once

#include "powers/AttackType.h"
#include "powers/StepAttackPower.h"

#include <vector>

namespace pelmora {

/// Attacks with the StaffController of the current step; the man dies at the clip's end.
class WitchManager : public StepAttackPower {
  public:
    /// The attack type of each transformation step.
    std::vector<AttackType> attackTypes;

    /// Handler of the witch's projectile-fired clip event.
    void WarriorRangedProjectileFire() { OnAttackFired(); }
    /// Handler of the witch's finished clip event.
    void WarriorAnimationComplete() { OnAttackFinished(); }
    /// attackTypes[current step]; Ranged (logged) when the list is short.
    AttackType GetCurrentGunType() const {
        return CurrentEntry(attackTypes, "attackTypes", AttackType::Ranged);
    }

  protected:
    AttackWeapon* FindWeapon() const override;
};

}  // namespace pelmora
