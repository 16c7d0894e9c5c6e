// The game scene: the view, the player with her follow camera, and the level built on both roads.
#include "content/DevScene.h"

#include "age/TimeCanvasManager.h"
#include "age/TransformationManager.h"
#include "content/EnvironmentContent.h"
#include "content/InterfaceContent.h"
#include "content/LevelContent.h"
#include "content/RunnerContent.h"
#include "platform/core/Engine.h"
#include "progression/IncrementalManager.h"
#include "run/PlayerManager.h"

namespace pelmora {
namespace {

// The year bar reads the girl's type and shares her tables, so a remote change of the thresholds sizes
// it too.
void WireYearBar(TransformationManager& transformations, TimeCanvasManager& canvas) {
    canvas.transformationManager = Ref<TransformationManager>(transformations);
    canvas.transformationTable = transformations.transformationTable;
    canvas.gameEndUnlockedTable = transformations.gameEndUnlockedTable;
}

}  // namespace

void DevScene::Build(Engine& engine, const RoadMaterials& roads) {
    BuildScope build(engine);
    RunnerContent::BuildView(engine);
    // Before the player: her transformations find the environment look when they are built.
    EnvironmentContent::AddToDevScene(engine, roads);
    RunnerLook look;
    // The girl starts at the age the player bought; the look's value serves scenes without upgrades.
    if (IncrementalManager::Instance) look.startYear = IncrementalManager::Instance->GetStartYear();
    const RunnerPlayer player = RunnerContent::BuildPlayer(engine, look);
    TimeCanvasManager& canvas = InterfaceContent::BuildTimeCanvas(engine);
    if (TransformationManager* transformations = player.playerManager->transformationManager.Get())
        WireYearBar(*transformations, canvas);
    LevelContent::AddToDevScene(engine);
}

}  // namespace pelmora
