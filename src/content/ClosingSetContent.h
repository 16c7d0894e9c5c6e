// The closing scenes of the game end as scene data: the eight sets and cloth objects in the asset
// registry, and the closing-scene component with its two loaders on a game-end road.
#pragma once

#include "flow/GirlType.h"
#include "platform/assets/AssetReference.h"

namespace pelmora {

class Engine;
class GameEndEndReachManager;
class GameEndManager;
class GameObject;

class ClosingSetContent {
  public:
    /// "GameEnd/<Type>Set" and "GameEnd/<Type>Cloth" (Models/GameEnd/...); each set gets its door, its
    /// camera, and the groom or the crowd when it has their places.
    static void RegisterAssets(Engine& engine);
    static AssetReference SetReference(GirlType girlType);
    static AssetReference ClothReference(GirlType girlType);
    /// Adds the closing scene of `road` on the road's object: the loaders sit under `scenes` (the road's
    /// endGameScenes), so the set follows it to the top of the road.
    static GameEndEndReachManager& AddTo(GameEndManager& road, GameObject& scenes);
};

}  // namespace pelmora
