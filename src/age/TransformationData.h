// One step of a transformation table: an authoring label and the year from which the step applies.
#pragma once

#include "platform/storage/JsonRecords.h"

#include <string>

namespace pelmora {

struct TransformationData {
    std::string transformationLevelName = "empty";
    int year = -1;

    /// Two entries are the same step when their years are equal.
    bool operator==(const TransformationData& other) const { return year == other.year; }
};
PELMORA_JSON_RECORD(TransformationData, transformationLevelName, year);

}  // namespace pelmora
