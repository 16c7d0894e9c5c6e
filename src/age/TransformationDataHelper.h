// Lets the remote settings replace the year thresholds of both transformation tables.
#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace pelmora {

class TransformationTable;

/// At its start, the remote "TransformationValues" years replace the tables' years index by index (extra
/// values are ignored, missing ones keep the table's own). Malformed text, or years that would no longer
/// rise, are logged and leave the shipped table as it is.
class TransformationDataHelper : public Component {
  public:
    std::shared_ptr<TransformationTable> transformationTable;
    std::shared_ptr<TransformationTable> gameEndUnlockedTable;

  protected:
    void Start() override;
};

}  // namespace pelmora
