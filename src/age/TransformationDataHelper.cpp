#include "age/TransformationDataHelper.h"

#include "age/TransformationTable.h"
#include "platform/core/Debug.h"
#include "platform/storage/JsonRecords.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteConfigManager.h"
#include "age/TransformationYearData.h"

#include <algorithm>
#include <string>

namespace pelmora {
namespace {

void ApplyYears(TransformationTable* table, const std::vector<int>& years, const char* tableName) {
    if (!table) return;
    TransformationTable replaced = *table;
    // The shorter list sets the count, so a short remote list mixes with the table's own tail.
    // Years 0, 10, 20, 30 with remote 5, 25 become 5, 25, 20, 30, which is refused as a whole.
    const size_t count = std::min(years.size(), replaced.transformations.size());
    for (size_t i = 0; i < count; ++i) replaced.transformations[i].year = years[i];
    // Years out of order would make a gate skip steps or two steps share a year.
    if (!replaced.IsRising()) {
        Debug::LogError(std::string("Remote ") + RemoteConfigKeys::TRANSFORMATION_VALUES +
                        " would leave the years of the " + tableName +
                        " table out of rising order; the shipped years stay");
        return;
    }
    *table = std::move(replaced);
}

}  // namespace

void TransformationDataHelper::Start() {
    if (!RemoteConfigManager::Instance) return;
    const std::optional<std::string> text = RemoteConfigManager::Instance->GetTransformationValues();
    if (!text) return;
    // Malformed text is logged by the parser and changes nothing.
    const std::optional<TransformationYearData> remote =
        JsonRecords::Parse<TransformationYearData>(*text, RemoteConfigKeys::TRANSFORMATION_VALUES);
    if (!remote) return;
    ApplyYears(transformationTable.get(), remote->years, "normal");
    ApplyYears(gameEndUnlockedTable.get(), remote->years, "game-end unlocked");
}

}  // namespace pelmora
