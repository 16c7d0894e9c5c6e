// The remote order in which packs are offered ("TransformationOrder").
#pragma once

#include "platform/storage/JsonRecords.h"

#include <string>
#include <vector>

namespace pelmora {

struct ProgressOrder {
    std::vector<std::string> transformations;
};
PELMORA_JSON_RECORD(ProgressOrder, transformations);

}  // namespace pelmora
