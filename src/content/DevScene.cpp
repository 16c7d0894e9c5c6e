// The game scene: the view, the player with her follow camera and powers, the fork, and the level built
// on both of its branches.
#include "content/DevScene.h"

#include "content/HeartContent.h"
#include "age/TimeCanvasManager.h"
#include "age/TransformationManager.h"
#include "content/EnvironmentContent.h"
#include "content/ForkContent.h"
#include "content/GameEndContent.h"
#include "content/InterfaceContent.h"
#include "content/LevelContent.h"
#include "content/PowerContent.h"
#include "content/RunnerContent.h"
#include "content/StackingContent.h"
#include "content/WeaponContent.h"
#include "levels/LevelManager.h"
#include "platform/core/Engine.h"
#include "run/PlayerManager.h"
#include "run/SplineRoadDecisionController.h"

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
    RunnerPlayer player = RunnerContent::BuildPlayer(engine);
    PlayerManager& hub = *player.playerManager;
    PowerContent::AddTo(*player.movee, hub);
    HeartContent::ConfigureKissing(*player.movee, hub);
    WeaponContent::ConfigureAttacks(*player.movee, hub);
    StackingContent::AddToPlayer(player);
    GameEndContent::AddToPlayer(player);
    TimeCanvasManager& canvas = InterfaceContent::BuildTimeCanvas(engine);
    hub.timeCanvasManager = Ref<TimeCanvasManager>(canvas);
    if (TransformationManager* transformations = hub.transformationManager.Get())
        WireYearBar(*transformations, canvas);
    LevelManager& level = LevelContent::AddToDevScene(engine);
    hub.splineRoadDecisionController =
        ForkContent::Build(engine, player, level.leftDecisionGate->gameObject(),
                           level.rightDecisionGate->gameObject(), roads.mainRoad);
}

}  // namespace pelmora
