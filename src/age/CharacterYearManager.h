// The year under the menu's character render: counts up to the year of the era being shown.
#pragma once

#include "age/TransformationTable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace pelmora {

class TextMesh;

class CharacterYearManager : public Component {
  public:
    Ref<TextMesh> yearTextMesh;
    std::shared_ptr<TransformationTable> transformationTable;  // the normal table
    int currentYear = 0;
    TweenPtr yearTween;

    /// Counts the text up (or down) over 0.5 s to the year of the era: 12 is the last entry, other
    /// indices wrap around the table.
    void ChangeYear(int eraIndex);
};

}  // namespace pelmora
