#include "content/GameContent.h"

#include "app/StateReport.h"
#include "content/GateTemplates.h"
#include "content/LevelContent.h"
#include "content/PreviewScene.h"
#include "content/RunnerContent.h"
#include "platform/Engine.h"

namespace pelmora {

void GameContent::Install(Engine& engine, StateReport& report) {
    // The persistent managers join the first scene as their subsystems land.
    engine.scenes().RegisterScene("Init", [&engine] {
        LevelContent::AddToFirstScene(engine);
        PreviewScene::Build(engine);
    });
    GateTemplates::Register(engine);
    LevelContent::RegisterTemplates(engine);
    RunnerContent::AddStateFields(report);
    engine.scenes().RegisterScene("Dev", [&engine] {
        RunnerContent::BuildRunScene(engine);
        LevelContent::AddToDevScene(engine);
    });
    engine.scenes().LoadScene("Dev");
}

}  // namespace pelmora
