// Built-in level records parsed once per process and kept, so every scene load does not parse them again.
#include "levels/LevelDataCache.h"

#include "platform/storage/JsonRecords.h"
#include "platform/storage/Resources.h"

#include <map>

namespace pelmora {
namespace {

struct Kept {
    std::string text;
    LevelData record;
};

// Keyed by resource path; the text is compared at every load, which costs a read but never a parse,
// and a file rewritten in place (tests write their own levels) is never served stale.
std::map<std::string, Kept, std::less<>>& Records() {
    static std::map<std::string, Kept, std::less<>> records;
    return records;
}

}  // namespace

std::optional<LevelData> LevelDataCache::Load(std::string_view path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return std::nullopt;
    auto& records = Records();
    const auto kept = records.find(path);
    if (kept != records.end() && kept->second.text == *text) return kept->second.record;
    std::optional<LevelData> record = JsonRecords::Parse<LevelData>(*text, path);
    if (!record) {
        if (kept != records.end()) records.erase(kept);
        return std::nullopt;
    }
    records.insert_or_assign(std::string(path), Kept{std::move(*text), *record});
    return record;
}

}  // namespace pelmora
