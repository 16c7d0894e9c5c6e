/*
 * Turns JSON text resources into shared tables of year thresholds and answers questions about
 * their order and last entry. LoadResource reads the text, ParseTable converts the whole document
 * or one named member, and the result is moved into the table that was created first, so the
 * returned pointer is never null. Loading neither sorts the entries nor checks their order; that
 * test is IsRising, which a caller must ask for.
 */
#include "age/TransformationTable.h"

#include "platform/core/Debug.h"
#include "platform/storage/Resources.h"

#include <string>

namespace pelmora {

TransformationData TransformationTable::GetLastTransformationData() const {
    return transformations.empty() ? TransformationData{} : transformations.back();
}

bool TransformationTable::IsRising() const {
    // Starts at 1 so each entry has a predecessor; empty and one-entry tables count as rising.
    // Equal years fail: 0, 5, 5 gives false.
    for (size_t i = 1; i < transformations.size(); ++i) {
        if (transformations[i].year <= transformations[i - 1].year) return false;
    }
    return true;
}

namespace {

std::optional<TransformationTable> ParseTable(std::string_view text, std::string_view source,
                                              std::string_view member) {
    if (member.empty()) return JsonRecords::Parse<TransformationTable>(text, source);
    const std::optional<nlohmann::json> document = JsonRecords::ParseDocument(text, source);
    // The key must be known to exist, because indexing a const document with a missing key is
    // undefined.
    if (!document || !document->is_object() || !document->contains(std::string(member))) return std::nullopt;
    return JsonRecords::FromJson<TransformationTable>((*document)[std::string(member)], source);
}

}  // namespace

std::shared_ptr<TransformationTable> TransformationTable::LoadResource(std::string_view resourcePath,
                                                                       std::string_view tableMember) {
    auto table = std::make_shared<TransformationTable>();
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) return table;
    if (std::optional<TransformationTable> parsed = ParseTable(*text, resourcePath, tableMember)) {
        *table = std::move(*parsed);
    } else {
        Debug::LogError("The transformation table " + std::string(resourcePath) +
                        (tableMember.empty() ? std::string() : " (" + std::string(tableMember) + ")") +
                        " can't be read; it stays empty");
    }
    return table;
}

}  // namespace pelmora
