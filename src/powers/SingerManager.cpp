// The Singer girl type's power component on the horizontal movee: songs through her microphone.
#include "powers/SingerManager.h"

#include "powers/KissableDudeController.h"
#include "powers/MicrophoneController.h"

namespace pelmora {

AttackWeapon* SingerManager::FindWeapon() const {
    return GetComponentInChildren<MicrophoneController>();
}

void SingerManager::Settle(KissableDudeController& dude) {
    dude.OnHeartHit();
}

}  // namespace pelmora
