// The transformation tables of the app's run.
#include "age/TransformationTables.h"

#include "age/TransformationTable.h"
#include "platform/core/Engine.h"

namespace pelmora {
namespace {

constexpr const char* kThresholds = "transformationThresholds";
constexpr const char* kUnlockedMember = "gameEndUnlocked";

}  // namespace

TransformationTables::TransformationTables(Engine& /*engine*/)
    : transformationTable(TransformationTable::LoadResource(kThresholds)),
      gameEndUnlockedTable(TransformationTable::LoadResource(kThresholds, kUnlockedMember)) {}

TransformationTables& TransformationTables::Current() {
    return Engine::Current().GetModule<TransformationTables>();
}

}  // namespace pelmora
