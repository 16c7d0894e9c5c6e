// The year thresholds of the transformation steps, in rising order of year (shared data of the game).
#pragma once

#include "age/TransformationData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pelmora {

class TransformationTable {
  public:
    std::vector<TransformationData> transformations;

    /// The last entry (the final step); a default entry when the table is empty.
    TransformationData GetLastTransformationData() const;

    /// True when every year is above the one before, so each year names one step.
    bool IsRising() const;

    /// The table shipped as a resource: the whole text ("transformationThresholds" is the normal table),
    /// or the member `tableMember` of it ("gameEndUnlocked" there). A missing or malformed resource is
    /// logged and gives an empty table.
    static std::shared_ptr<TransformationTable> LoadResource(std::string_view resourcePath,
                                                             std::string_view tableMember = {});
};
PELMORA_JSON_RECORD(TransformationTable, transformations);

}  // namespace pelmora
