// Writes and reads the binary save records: the player record and the upgrade record.
#pragma once

#include "flow/IncrementalPlayerData.h"
#include "flow/PlayerData.h"

#include <optional>
#include <string>

namespace pelmora {

class GameManager;

/// Files directly in the persistent data folder, replaced atomically. A file that exists but cannot be
/// read as a record is set aside with a ".corrupt" suffix (logged) and treated as missing, so the next
/// save does not destroy what might still be recovered. A file that is there but cannot be read at all
/// (permissions, a failing disk) is left where it is and not saved over for the rest of the session.
class SaveSystem {
  public:
    static inline const std::string oldPlayerFileName = "/save.dat";
    static inline const std::string playerFileName = "/save2.dat";
    static inline const std::string incrementalFileName = "/incremental.dat";

    /// Builds the player record from the manager (its progessObjectsContainer in list order) and writes it;
    /// once written, an older file left by a failed migration is removed.
    static void SavePlayer(const GameManager& player);
    /// The older record when present (level reset to 1, written as the current file, then every setting
    /// deleted and the older file removed; a failed write keeps both for the next start), else the
    /// current one, else nothing.
    static std::optional<PlayerData> LoadPlayer();
    static void SaveIncrementalData(const IncrementalPlayerData& incrementalPlayerData);
    static std::optional<IncrementalPlayerData> LoadIncrementalPlayerData();

    /// True when the latest save of either record did not reach the disk (the quit reports it).
    static bool LastSaveFailed();
};

}  // namespace pelmora
