#include "age/CharacterYearManager.h"

#include "age/TransformationSteps.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace pelmora {
namespace {
constexpr int kLastEraIndex = kLockedLastStep;  // the final outfit shown while it is still locked
constexpr float kCountSeconds = 0.5f;
}  // namespace

void CharacterYearManager::ChangeYear(int eraIndex) {
    if (!transformationTable || transformationTable->transformations.empty()) return;
    const auto& entries = transformationTable->transformations;
    const int count = static_cast<int>(entries.size());
    const TransformationData entry = eraIndex == kLastEraIndex
                                         ? transformationTable->GetLastTransformationData()
                                         : entries[((eraIndex % count) + count) % count];
    // Two live counts would both write currentYear and make the text jump between them.
    if (yearTween) yearTween->Kill();
    yearTween = Tweens::To<int>(
        this, [this] { return currentYear; },
        [this](const int& value) {
            currentYear = value;
            if (TextMesh* text = yearTextMesh.Get()) text->text = std::to_string(value);
        },
        entry.year, kCountSeconds);
}

}  // namespace pelmora
