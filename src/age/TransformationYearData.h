// The remote age thresholds of the transformations (entry i is the threshold of transformation i).
#pragma once

#include "platform/storage/JsonRecords.h"

#include <vector>

namespace pelmora {

struct TransformationYearData {
    std::vector<int> years;
};
PELMORA_JSON_RECORD(TransformationYearData, years);

}  // namespace pelmora
