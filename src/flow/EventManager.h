// The event hub: the seven handler lists through which the level lifecycle is announced.
#pragma once

#include "flow/IncrementalType.h"
#include "flow/MulticastEvent.h"
#include "platform/core/Singleton.h"

namespace pelmora {

using GameStartEvent = MulticastEvent<int>;
using GameWonEvent = MulticastEvent<int>;
using GameLoseEvent = MulticastEvent<int>;
using LevelAdvanceEvent = MulticastEvent<>;
using LevelRestartEvent = MulticastEvent<>;
using LevelLoadEvent = MulticastEvent<>;
using IncrementalPurchaseEvent = MulticastEvent<IncrementalType>;

/// Persistent: created with the first scene, before any subscriber's first frame. Raisers read the lists
/// directly and subscribers add and remove themselves directly; the hub holds no state of its own.
class EventManager : public Singleton<EventManager> {
  public:
    GameStartEvent OnLevelStart;
    GameWonEvent OnLevelWon;
    GameLoseEvent OnLevelLose;
    LevelAdvanceEvent OnLevelAdvance;
    LevelRestartEvent OnLevelRestart;
    LevelLoadEvent OnLevelLoad;
    IncrementalPurchaseEvent OnIncrementalPurchase;
};

}  // namespace pelmora
