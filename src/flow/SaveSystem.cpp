#include "flow/SaveSystem.h"

#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/KeyValueStore.h"

#include <vector>

namespace pelmora {
namespace {

// The records are a few hundred bytes; anything near this is not a save of this game.
constexpr std::uintmax_t kMaxSaveBytes = std::uintmax_t{1} << 20;

bool Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (PersistentFiles::WriteAllBytesAtomic(PersistentFiles::PathOf(name), bytes)) return true;
    Debug::LogError("Could not save " + name + "; the previous file is kept");
    return false;
}

// Keeps what stands at the path under another name, so the next save cannot replace it.
void SetAside(const std::filesystem::path& path, const std::string& why) {
    const auto aside = PersistentFiles::MoveAside(path);
    Debug::LogWarning("The save file " + path.string() + " can't be read (" + why + "); " +
                      (aside ? "kept as " + aside->string() + " and " : std::string()) +
                      "treated as missing");
}

// The record in the file, or nothing when it is absent, or damaged or no regular file (then set aside,
// logged).
template <class Record, class Decoder>
std::optional<Record> Read(const std::string& name, Decoder decode) {
    const auto path = PersistentFiles::PathOf(name);
    if (const std::optional<std::string> kind = PersistentFiles::NotRegularFile(path)) {
        SetAside(path, "it is " + *kind + ", not a regular file");
        return std::nullopt;
    }
    if (!PersistentFiles::Exists(path)) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = PersistentFiles::ReadAllBytes(path, kMaxSaveBytes);
    if (!bytes) return std::nullopt;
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
    if (!old) return Read<PlayerData>(playerFileName, DecodePlayerData);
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

}  // namespace pelmora
