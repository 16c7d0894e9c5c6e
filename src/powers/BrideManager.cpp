// The Bride girl type's power component on the horizontal movee: slaps.
#include "powers/BrideManager.h"

#include "powers/WeaponController.h"

namespace pelmora {

AttackWeapon* BrideManager::FindWeapon() const {
    return GetComponentInChildren<WeaponController>();
}

}  // namespace pelmora
