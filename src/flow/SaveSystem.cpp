#include "flow/SaveSystem.h"

#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/KeyValueStore.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

// The records are a few hundred bytes; anything near this is not a save of this game.
constexpr std::uintmax_t kMaxSaveBytes = std::uintmax_t{1} << 20;

// The outcome of each record's latest save, by file name.
std::map<std::string, bool, std::less<>>& SaveFailed() {
    static std::map<std::string, bool, std::less<>> failed;
    return failed;
}

// Files that are there but could not be read at load: they may hold good progress, so this session
// never writes over them. The value says whether a refused save has been reported yet.
std::map<std::string, bool, std::less<>>& Kept() {
    static std::map<std::string, bool, std::less<>> kept;
    return kept;
}

bool Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (const auto kept = Kept().find(name); kept != Kept().end()) {
        if (!std::exchange(kept->second, true))
            Debug::LogError("Not saving " + name +
                            ": the file there could not be read at start and is kept " +
                            "as it is; progress made in this session is not saved");
        SaveFailed()[name] = true;
        return false;
    }
    const bool written = PersistentFiles::WriteAllBytesAtomic(PersistentFiles::PathOf(name), bytes);
    SaveFailed()[name] = !written;
    if (!written) Debug::LogError("Could not save " + name + "; the previous file is kept");
    return written;
}

// Keeps what stands at the path under another name, so the next save cannot replace it.
void SetAside(const std::filesystem::path& path, const std::string& why) {
    const auto aside = PersistentFiles::MoveAside(path);
    Debug::LogWarning("The save file " + path.string() + " can't be read (" + why + "); " +
                      (aside ? "kept as " + aside->string() + " and " : std::string()) +
                      "treated as missing");
}

// The record in the file, or nothing when it is absent; damaged, oversized or no regular file (then set
// aside, logged); or a file that cannot be read (then kept where it is and never saved over in this
// session, logged).
template <class Record, class Decoder>
std::optional<Record> Read(const std::string& name, Decoder decode) {
    const auto path = PersistentFiles::PathOf(name);
    Kept().erase(name);
    if (const std::optional<std::string> kind = PersistentFiles::NotRegularFile(path)) {
        SetAside(path, "it is " + *kind + ", not a regular file");
        return std::nullopt;
    }
    if (PersistentFiles::Absent(path)) return std::nullopt;
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > kMaxSaveBytes) {
        SetAside(path, "it holds " + std::to_string(size) + " bytes, more than any save of this game");
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> bytes = PersistentFiles::ReadAllBytes(path, kMaxSaveBytes);
    if (!bytes) {
        // Not set aside like a damaged file: the content may be fine, and once the player restores
        // access the game plays on from it.
        Kept().emplace(name, false);
        Debug::LogError("The save file " + path.string() + " is there but can't be read; it is kept as " +
                        "it is and this session plays without saving over it. Make it readable (check its " +
                        "permissions) and restart to play on from it.");
        return std::nullopt;
    }
    RecordResult<Record> result = decode(*bytes);
    if (result) return std::move(result.value());
    SetAside(path, result.error());
    return std::nullopt;
}

}  // namespace

void SaveSystem::SavePlayer(const GameManager& player) {
    PlayerData data;
    data.coins = player.coins;
    data.currentLevel = player.level;
    for (const auto& pack : player.progessObjectsContainer.progressObjects)
        data.progressionPersistentData.push_back(pack->persistentData);
    std::vector<uint8_t> bytes;
    EncodePlayerData(data, bytes);
    // An older file still here is one whose migration could not be written at start. Its progress is
    // in the record just saved, so it goes now; left alone, the next start would migrate it over this.
    if (Write(playerFileName, bytes)) PersistentFiles::Delete(PersistentFiles::PathOf(oldPlayerFileName));
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    std::optional<PlayerData> old = Read<PlayerData>(oldPlayerFileName, DecodePlayerData);
    if (!old) {
        std::optional<PlayerData> current = Read<PlayerData>(playerFileName, DecodePlayerData);
        // An older file that can't be read now still migrates once it can, over whatever this session
        // would save; nor may a save here delete it. So the player record is not saved at all.
        if (Kept().contains(oldPlayerFileName)) Kept().emplace(playerFileName, false);
        return current;
    }
    old->currentLevel = 1;
    // The migrated record reaches the current file before the settings and the older file go, so a
    // failed write or a kill in between leaves everything as it was and the next start tries again.
    std::vector<uint8_t> bytes;
    EncodePlayerData(*old, bytes);
    if (!Write(playerFileName, bytes)) {
        Debug::LogError("Couldn't migrate the older player file " + oldPlayerFileName +
                        "; it and the settings are kept, and the next start tries again");
        return old;
    }
    KeyValueStore::DeleteAll();
    KeyValueStore::Save();
    PersistentFiles::Delete(PersistentFiles::PathOf(oldPlayerFileName));
    Debug::Log("Migrated the older player file " + oldPlayerFileName + "; the level starts again at 1");
    return old;
}

void SaveSystem::SaveIncrementalData(const IncrementalPlayerData& incrementalPlayerData) {
    const IncrementalPlayerData copy{incrementalPlayerData.yearStartLevel,
                                     incrementalPlayerData.dudeIncomeLevel};
    std::vector<uint8_t> bytes;
    EncodeIncrementalPlayerData(copy, bytes);
    Write(incrementalFileName, bytes);
}

std::optional<IncrementalPlayerData> SaveSystem::LoadIncrementalPlayerData() {
    return Read<IncrementalPlayerData>(incrementalFileName, DecodeIncrementalPlayerData);
}

bool SaveSystem::LastSaveFailed() {
    const auto& failed = SaveFailed();
    return std::any_of(failed.begin(), failed.end(), [](const auto& entry) { return entry.second; });
}

}  // namespace pelmora
