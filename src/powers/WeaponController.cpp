// The weapon in the girl's hand for the warrior, the superhero and the bride: a blade or a gun.
#include "powers/WeaponController.h"

#include "platform/render/ParticleSystem.h"

namespace pelmora {

void WeaponController::AnimationActionStart(GameObject& target) {
    if (isRanged) {
        RangedActionStart(target);
    } else {
        MeleeActionStart();
    }
}

void WeaponController::MeleeActionStart() {
    SetTrailEmission(true);
    for (const Ref<ParticleSystem>& trail : trailVfx) {
        if (trail) trail->Play();
    }
}

void WeaponController::MeleeActionFinish() {
    if (isRanged) return;
    Replay(hitVfx);
    SetTrailEmission(false);
}

void WeaponController::RangedActionStart(GameObject& target) {
    Replay(projectileFireVfx);
    LaunchProjectile(target);
}

}  // namespace pelmora
