// A left and right gate pair: taking either removes both.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "levels/MathGateData.h"

#include <memory>

namespace pelmora {

class MathGateController;

/// On the pair's parent object; the two gates are its children.
class DualGateWrapper : public Component {
  public:
    std::shared_ptr<MathGateData> leftGateData = std::make_shared<MathGateData>();
    std::shared_ptr<MathGateData> rightGateData = std::make_shared<MathGateData>();
    Ref<MathGateController> leftGateController;
    Ref<MathGateController> rightGateController;

    /// Hands the left and right records to the two gates (shared, not copied) and refreshes both.
    void Setup();
    /// Removes the pair with both gates at the end of the frame.
    void DestroyBothGates();
};

}  // namespace pelmora
