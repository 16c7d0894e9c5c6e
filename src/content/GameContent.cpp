#include "content/GameContent.h"

#include "app/StateReport.h"
#include "content/PreviewScene.h"
#include "platform/Engine.h"

namespace pelmora {

void GameContent::Install(Engine& engine, StateReport& /*report*/) {
    // The persistent managers join the first scene as their subsystems land.
    engine.scenes().RegisterScene("Init", [&engine] { PreviewScene::Build(engine); });
    engine.scenes().LoadScene("Init");
}

}  // namespace pelmora
