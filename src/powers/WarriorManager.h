// The Warrior girl type's power component on the horizontal movee: blade blows, arrows and gunshots.
#pragma once

#include "powers/GunType.h"
#include "powers/StepAttackPower.h"

#include <vector>

namespace pelmora {

/// Attacks with the WeaponController of the current step's weapon; the man dies at the clip's end.
class WarriorManager : public StepAttackPower {
  public:
    /// The weapon kind of each transformation step.
    std::vector<GunType> gunTypes;

    /// Handler of the warrior's projectile-fired clip event.
    void WarriorRangedProjectileFire() { OnAttackFired(); }
    /// Handler of the warrior's finished clip event.
    void WarriorAnimationComplete() { OnAttackFinished(); }
    /// gunTypes[current step]; Sword (logged) when the list is short.
    GunType GetCurrentGunType() const { return CurrentEntry(gunTypes, "gunTypes", GunType::Sword); }

  protected:
    AttackWeapon* FindWeapon() const override;
};

}  // namespace pelmora
