// The SuperHero girl type's power component on the horizontal movee: punches.
#include "powers/SuperHeroManager.h"

#include "powers/WeaponController.h"

namespace pelmora {

AttackWeapon* SuperHeroManager::FindWeapon() const {
    return GetComponentInChildren<WeaponController>();
}

}  // namespace pelmora
