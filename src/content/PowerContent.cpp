// The eight power components on the movee, wired to the player hub.
#include "content/PowerContent.h"

#include "platform/core/GameObject.h"
#include "powers/BaddieKissingManager.h"
#include "powers/BrideManager.h"
#include "powers/HighFashionKissingManager.h"
#include "powers/KissingManager.h"
#include "powers/SingerManager.h"
#include "powers/SuperHeroManager.h"
#include "powers/WarriorManager.h"
#include "powers/WitchManager.h"
#include "run/PlayerManager.h"

namespace pelmora {
namespace {

// Nothing is hit before the doors, so every power waits switched off for the fork's choice.
template <class Power>
Ref<Power> AddPower(GameObject& movee) {
    Power& power = movee.AddComponent<Power>();
    power.SetEnabled(false);
    return Ref<Power>(power);
}

}  // namespace

void PowerContent::AddTo(GameObject& movee, PlayerManager& hub) {
    hub.kissingManager = AddPower<KissingManager>(movee);
    hub.warriorManager = AddPower<WarriorManager>(movee);
    hub.witchManager = AddPower<WitchManager>(movee);
    hub.brideManager = AddPower<BrideManager>(movee);
    hub.singerManager = AddPower<SingerManager>(movee);
    hub.superHeroManager = AddPower<SuperHeroManager>(movee);
    hub.baddieKissingManager = AddPower<BaddieKissingManager>(movee);
    hub.highFashionKissingManager = AddPower<HighFashionKissingManager>(movee);
}

}  // namespace pelmora
