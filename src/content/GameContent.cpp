#include "content/GameContent.h"

#include "app/StateReport.h"
#include "platform/Engine.h"

namespace pelmora {

void GameContent::Install(Engine& engine, StateReport& /*report*/) {
    // The persistent managers join the first scene as their subsystems land.
    engine.scenes().RegisterScene("Init", [] {});
    engine.scenes().LoadScene("Init");
}

}  // namespace pelmora
