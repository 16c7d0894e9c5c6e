// Built-in level records parsed once per process and kept, so every scene load does not parse them again.
#include "levels/LevelDataCache.h"

#include "platform/storage/ContentHash.h"
#include "platform/storage/JsonRecords.h"
#include "platform/storage/Resources.h"

#include <map>

namespace pelmora {
namespace {

// The text itself is not kept: its length and hash tell it apart, for a fraction of the memory.
struct Kept {
    std::size_t size = 0;
    std::uint64_t hash = 0;
    LevelData record;
};

// Keyed by resource path; the text is read and hashed at every load, which costs a read but never a
// parse, and a file rewritten in place (tests write their own levels) is never served stale.
std::map<std::string, Kept, std::less<>>& Records() {
    static std::map<std::string, Kept, std::less<>> records;
    return records;
}

}  // namespace

std::optional<LevelData> LevelDataCache::Load(std::string_view path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return std::nullopt;
    auto& records = Records();
    const std::uint64_t hash = ContentHash::Of(*text);
    const auto kept = records.find(path);
    if (kept != records.end() && kept->second.size == text->size() && kept->second.hash == hash)
        return kept->second.record;
    std::optional<LevelData> record = JsonRecords::Parse<LevelData>(*text, path);
    if (!record) {
        if (kept != records.end()) records.erase(kept);
        return std::nullopt;
    }
    // The parsed list grew by doubling; the kept record lives as long as the process.
    record->gameObjects.shrink_to_fit();
    return records.insert_or_assign(std::string(path), Kept{text->size(), hash, std::move(*record)})
        .first->second.record;
}

}  // namespace pelmora
