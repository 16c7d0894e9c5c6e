#include "age/TransformationTable.h"

#include "platform/core/Debug.h"
#include "platform/storage/Resources.h"

#include <string>

namespace pelmora {

TransformationData TransformationTable::GetLastTransformationData() const {
    return transformations.empty() ? TransformationData{} : transformations.back();
}

std::shared_ptr<TransformationTable> TransformationTable::LoadResource(std::string_view resourcePath) {
    auto table = std::make_shared<TransformationTable>();
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) return table;
    if (std::optional<TransformationTable> parsed =
            JsonRecords::Parse<TransformationTable>(*text, resourcePath)) {
        *table = std::move(*parsed);
    } else {
        Debug::LogError("The transformation table " + std::string(resourcePath) +
                        " can't be read; it stays empty");
    }
    return table;
}

}  // namespace pelmora
