// What the witch's staff and the singer's microphone share.
#include "powers/CastingWeapon.h"

namespace pelmora {

// Lights the trails at the fired moment, adding a projectile for Ranged, while the finish ignores
// the type: Melter and Aura skip the start yet still play the hit effects.
void CastingWeapon::AnimationActionStart(GameObject& target) {
    if (attackType == AttackType::Ranged) {
        RangedActionStart(target);
    } else if (attackType == AttackType::Melee) {
        SetActiveTrails(true);
    }
}

void CastingWeapon::MeleeActionStart() {
    SetActiveTrails(true);
}

void CastingWeapon::RangedActionStart(GameObject& target) {
    SetActiveTrails(true);
    LaunchProjectile(target);
}

void CastingWeapon::ActionFinish() {
    ActivateHitVfx();
    SetActiveTrails(false);
}

}  // namespace pelmora
