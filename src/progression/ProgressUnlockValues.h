// The remote step counts of the packs ("PackProgressionUnlockValues").
#pragma once

#include "platform/storage/JsonRecords.h"

#include <string>
#include <vector>

namespace pelmora {

/// One pack's step count: `name` is the pack's progressName.
struct ProgressUnlockWrapper {
    std::string name;
    int value = 0;
};
PELMORA_JSON_RECORD(ProgressUnlockWrapper, name, value);

struct ProgressUnlockValues {
    std::vector<ProgressUnlockWrapper> progression;
};
PELMORA_JSON_RECORD(ProgressUnlockValues, progression);

}  // namespace pelmora
