// The weapon in the girl's hand for the warrior, the superhero and the bride: a blade or a gun.
#pragma once

#include "powers/AttackWeapon.h"

namespace pelmora {

/// A blade streaks during the blow and flashes where it lands; a gun flashes at the muzzle and fires a
/// projectile that lands 0.15 seconds later.
class WeaponController : public AttackWeapon {
  public:
    static constexpr float kFlightTime = 0.15f;

    /// True for a weapon that shoots projectiles, false for one that strikes.
    bool isRanged = false;

    /// Ranged: fires at `target`; blade: starts the blow.
    void AnimationActionStart(GameObject& target) override;
    /// Trails: emission on, then played.
    void MeleeActionStart();
    /// Blade only: hit effects replayed, trail emission off (their live particles play out).
    void MeleeActionFinish();
    /// Muzzle flashes replayed and one projectile towards `target`.
    void RangedActionStart(GameObject& target);
    void FinishAttack() override { MeleeActionFinish(); }

  protected:
    float FlightTime() const override { return kFlightTime; }
};

}  // namespace pelmora
