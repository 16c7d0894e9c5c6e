// Default links: level 1, no remote values, the upgrade file read and written in place.
#include "levels/FlowLinks.h"

#include "platform/Debug.h"
#include "platform/PersistentFiles.h"

#include <vector>

namespace pelmora {

void FlowLinks::Reset() {
    currentLevel = [] { return 1; };
    remoteText = [](std::string_view) { return std::optional<std::string>{}; };
    remoteInt = [](std::string_view, int defaultValue) { return defaultValue; };
    loadIncrementalPlayerData = &LoadIncrementalFile;
    saveIncrementalData = &SaveIncrementalFile;
    incrementalRewardedWatched = [](IncrementalType, int) {};
}

std::optional<IncrementalPlayerData> FlowLinks::LoadIncrementalFile() {
    const auto path = PersistentFiles::PathOf(incrementalFileName);
    const auto bytes = PersistentFiles::ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    auto record = DecodeIncrementalPlayerData(*bytes);
    if (!record) {
        // Keep the damaged file for inspection instead of overwriting it at the next save.
        Debug::LogWarning("Upgrade file " + path.string() + " can't be read (" + record.error() +
                          "); starting from level 0 upgrades and keeping the file aside");
        PersistentFiles::MoveAside(path);
        return std::nullopt;
    }
    return record.value();
}

void FlowLinks::SaveIncrementalFile(const IncrementalPlayerData& data) {
    std::vector<uint8_t> bytes;
    EncodeIncrementalPlayerData(data, bytes);
    PersistentFiles::WriteAllBytesAtomic(PersistentFiles::PathOf(incrementalFileName), bytes);
}

}  // namespace pelmora
