// The game scene: the view, the player with her follow camera and powers, the fork, and the level built
// on both of its branches.
#include "content/DevScene.h"

#include "content/EnvironmentContent.h"
#include "content/ForkContent.h"
#include "content/LevelContent.h"
#include "content/PowerContent.h"
#include "content/RunnerContent.h"
#include "levels/LevelManager.h"
#include "platform/core/Engine.h"
#include "run/PlayerManager.h"
#include "run/SplineRoadDecisionController.h"

namespace pelmora {

void DevScene::Build(Engine& engine, const RoadMaterials& roads) {
    BuildScope build(engine);
    RunnerContent::BuildView(engine);
    EnvironmentContent::AddToDevScene(engine, roads);
    RunnerPlayer player = RunnerContent::BuildPlayer(engine);
    PowerContent::AddTo(*player.movee, *player.playerManager);
    LevelManager& level = LevelContent::AddToDevScene(engine);
    player.playerManager->splineRoadDecisionController =
        ForkContent::Build(engine, player, level.leftDecisionGate->gameObject(),
                           level.rightDecisionGate->gameObject(), roads.mainRoad);
}

}  // namespace pelmora
