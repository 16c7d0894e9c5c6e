// One arithmetic gate on the road: its record, its sign and unit texts and the look of its lens.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "levels/MathGateData.h"

#include <memory>
#include <string>

namespace pelmora {

class Material;
class MeshRenderer;
class TextMesh;

/// Sits next to the gate's collision shape on the gate layer. During play the look changes only when
/// UpdateVisually is called (the level builder, the game-end road and a pair's Setup do so).
class MathGateController : public Component {
  public:
    std::shared_ptr<MathGateData> mathGateData = std::make_shared<MathGateData>();
    Ref<TextMesh> operationTextTmp;
    Ref<TextMesh> timeValueText;
    std::shared_ptr<Material> positiveMaterial;
    std::shared_ptr<Material> negativeMaterial;
    Ref<MeshRenderer> lensMeshRenderer;
    std::string operationString;
    bool isPositive = false;

    /// Refreshes the sign and number text, the unit label and the lens material from mathGateData.
    void UpdateVisually();
    /// Removes the gate at the end of the frame; a gate of a pair removes the whole pair.
    void DestroyGate();
};

}  // namespace pelmora
