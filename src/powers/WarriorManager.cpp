// The Warrior girl type's power component on the horizontal movee: blade blows, arrows and gunshots.
#include "powers/WarriorManager.h"

#include "powers/WeaponController.h"

namespace pelmora {

AttackWeapon* WarriorManager::FindWeapon() const {
    return GetComponentInChildren<WeaponController>();
}

}  // namespace pelmora
