// The remote upgrade table: values and prices per upgrade level (index i is upgrade level i).
#pragma once

#include "platform/storage/JsonRecords.h"

#include <vector>

namespace pelmora {

struct IncrementalPrices {
    std::vector<int> yearStart;
    std::vector<int> dudeIncome;
    std::vector<int> price;
};
PELMORA_JSON_RECORD(IncrementalPrices, yearStart, dudeIncome, price);

}  // namespace pelmora
