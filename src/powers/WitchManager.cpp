// The Witch girl type's power component on the horizontal movee: spells cast with her staff.
#include "powers/WitchManager.h"

#include "powers/StaffController.h"

namespace pelmora {

AttackWeapon* WitchManager::FindWeapon() const {
    return GetComponentInChildren<StaffController>();
}

}  // namespace pelmora
