#include "content/GameContent.h"

#include "app/StateReport.h"
#include "content/LevelContent.h"
#include "content/PreviewScene.h"
#include "platform/Engine.h"

namespace pelmora {

void GameContent::Install(Engine& engine, StateReport& /*report*/) {
    // The persistent managers join the first scene as their subsystems land.
    LevelContent::RegisterTemplates(engine);
    engine.scenes().RegisterScene("Init", [&engine] {
        LevelContent::AddToFirstScene(engine);
        PreviewScene::Build(engine);
    });
    engine.scenes().LoadScene("Init");
}

}  // namespace pelmora
