// The game scene: the view, the player with her follow camera, and the level built on both roads.
#include "content/DevScene.h"

#include "content/EnvironmentContent.h"
#include "content/LevelContent.h"
#include "content/RunnerContent.h"
#include "content/StackingContent.h"
#include "platform/core/Engine.h"
#include "progression/IncrementalManager.h"
#include "run/PlayerManager.h"

namespace pelmora {

void DevScene::Build(Engine& engine, const RoadMaterials& roads) {
    BuildScope build(engine);
    RunnerContent::BuildView(engine);
    EnvironmentContent::AddToDevScene(engine, roads);
    RunnerLook look;
    // The girl starts at the age the player bought; the look's value serves scenes without upgrades.
    if (IncrementalManager::Instance) look.startYear = IncrementalManager::Instance->GetStartYear();
    StackingContent::AddToPlayer(RunnerContent::BuildPlayer(engine, look));
    LevelContent::AddToDevScene(engine);
}

}  // namespace pelmora
