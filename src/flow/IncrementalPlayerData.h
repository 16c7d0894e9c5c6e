// The upgrade record: the levels of the starting-age and income-per-man upgrades, and its binary form.
#pragma once

#include "platform/records/RecordResult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pelmora {

/// Saved to the upgrade file; members in stored order.
struct IncrementalPlayerData {
    int32_t yearStartLevel = 0;   ///< Level of the starting-age upgrade.
    int32_t dudeIncomeLevel = 0;  ///< Level of the income-per-man upgrade.

    bool operator==(const IncrementalPlayerData&) const = default;
};

/// The record as the .NET binary serializer writes it (replaces `out`).
void EncodeIncrementalPlayerData(const IncrementalPlayerData& data, std::vector<uint8_t>& out);
/// The record stored in `bytes`, or an error when they hold something else or are damaged.
RecordResult<IncrementalPlayerData> DecodeIncrementalPlayerData(std::span<const uint8_t> bytes);

}  // namespace pelmora
