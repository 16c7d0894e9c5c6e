// What the girl's weapons share: their effects, the projectiles they fire and the flight of those.
#pragma once

#include "levels/PooleableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "powers/Projectile.h"

#include <vector>

namespace pelmora {

class GameObject;
class ParticleSystem;

/// On a weapon object below the girl. The power that owns the attack calls AnimationActionStart at the
/// clip's fired moment and FinishAttack at its end; projectiles fly on their own, one step a frame.
/// Every projectile goes back to its pool: on landing, and when the weapon is switched off or removed.
class AttackWeapon : public Component {
  public:
    /// Played when an attack lands.
    std::vector<Ref<ParticleSystem>> hitVfx;
    /// Blade streaks whose emission is on during an attack.
    std::vector<Ref<ParticleSystem>> trailVfx;
    /// Pool kind of the projectile and of its impact effect (which hands itself back).
    PooleableObject projectilePrefab = PooleableObject::PolyPowerBullet;
    PooleableObject projectileHitPrefab = PooleableObject::BulletExplosionFire;
    /// Muzzle flashes.
    std::vector<Ref<ParticleSystem>> projectileFireVfx;
    /// Where projectiles appear; the weapon itself when unset.
    Ref<GameObject> projectileFirePosition;
    /// Projectiles in flight, oldest first.
    std::vector<Projectile> projectiles;

    /// The clip's fired moment: a blow starts or a projectile leaves towards `target` (a man's head).
    virtual void AnimationActionStart(GameObject& target) = 0;
    /// The clip's finished moment, as this kind of weapon ends an attack.
    virtual void FinishAttack() = 0;
    /// Advances every projectile in flight once; those that arrive leave an impact and go back.
    void MoveProjectiles();

  protected:
    /// Seconds a projectile of this weapon takes to reach its target.
    virtual float FlightTime() const = 0;
    /// Takes a projectile from the pool at the fire position facing `target` and starts its flight.
    void LaunchProjectile(GameObject& target);
    /// Switches the emission of every trail on or off without restarting it.
    void SetTrailEmission(bool on);
    /// Rewinds and plays every effect of the list.
    static void Replay(const std::vector<Ref<ParticleSystem>>& effects);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    /// Hands every projectile in flight back to its pool and empties the list.
    void ReturnProjectiles();

    bool listMade_ = false;  // the projectile list exists from the first activation on
};

}  // namespace pelmora
