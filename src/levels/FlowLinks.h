// The few things levels and upgrades ask of the game flow, remote settings, saves and analytics, in one
// seam until those managers are merged; every link starts with the game's own default.
#pragma once

#include "flow/IncrementalPlayerData.h"
#include "flow/IncrementalType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

/// Replaced by direct calls to GameManager, RemoteConfigManager, SaveSystem and the analytics manager
/// once they exist; tests set the links to script a level number or a remote value.
struct FlowLinks {
    /// "/incremental.dat" in the persistent data folder.
    static constexpr std::string_view incrementalFileName = "/incremental.dat";
    static std::optional<IncrementalPlayerData> LoadIncrementalFile();
    static void SaveIncrementalFile(const IncrementalPlayerData& data);

    /// GameManager.level: the current level number, from 1.
    static inline std::function<int()> currentLevel = [] { return 1; };
    /// A JSON-text remote setting by key; empty when absent.
    static inline std::function<std::optional<std::string>(std::string_view key)> remoteText =
        [](std::string_view) { return std::optional<std::string>{}; };
    /// An int remote setting by key, or the default when absent.
    static inline std::function<int(std::string_view key, int defaultValue)> remoteInt =
        [](std::string_view, int defaultValue) { return defaultValue; };
    /// The upgrade record from its save file, or empty when there is none.
    static inline std::function<std::optional<IncrementalPlayerData>()> loadIncrementalPlayerData =
        &LoadIncrementalFile;
    /// Stores the upgrade record in its save file.
    static inline std::function<void(const IncrementalPlayerData&)> saveIncrementalData = &SaveIncrementalFile;
    /// Analytics report of an upgrade paid with a rewarded video, with the new level.
    static inline std::function<void(IncrementalType type, int level)> incrementalRewardedWatched =
        [](IncrementalType, int) {};

    /// Puts every link back to its default.
    static void Reset();
};

}  // namespace pelmora
