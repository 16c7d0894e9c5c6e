// The player record: banked coins, level number and every pack's progress, and its binary form.
#pragma once

#include "flow/ProgressionPersistentData.h"
#include "platform/records/RecordResult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pelmora {

/// Saved to the player file; members in stored order.
struct PlayerData {
    int32_t coins = 0;         ///< Banked coins.
    int32_t currentLevel = 0;  ///< Level number, starting at 1 in play.
    std::vector<ProgressionPersistentData> progressionPersistentData;  ///< One per pack, authored order.

    bool operator==(const PlayerData&) const = default;
};

/// The record as the .NET binary serializer writes it, the pack list as a freshly filled generic list
/// (replaces `out`).
void EncodePlayerData(const PlayerData& data, std::vector<uint8_t>& out);
/// The record stored in `bytes`, or an error when they hold something else or are damaged. A stored
/// null pack list reads as an empty one.
RecordResult<PlayerData> DecodePlayerData(std::span<const uint8_t> bytes);

}  // namespace pelmora
