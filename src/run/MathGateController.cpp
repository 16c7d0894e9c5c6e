// The gate's look from its record, and its removal (alone or with its pair).
#include "run/MathGateController.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "run/DualGateWrapper.h"

#include <string>

namespace pelmora {
namespace {

std::string OperationText(const std::string& sign, const MathGateData& data) {
    switch (data.operationValuation) {
        case OperationValuation::Months:
            // Widened before the multiplication so that a large amount cannot overflow int. An
            // addition of 3 years shows as "+36".
            return sign + std::to_string(static_cast<long long>(data.amount) * 12);
        case OperationValuation::Secret:
            return "?";
        case OperationValuation::Years:
            break;
    }
    return sign + std::to_string(data.amount);
}

}  // namespace

void MathGateController::UpdateVisually() {
    // The pointer is dereferenced unchecked, so a gate must hold a record before this is called.
    const MathGateData& data = *mathGateData;
    // Sign and polarity are stored first because the text and the lens below use them. They are
    // updated even when the visual references are empty.
    isPositive = IsPositiveOperation(data.operation);
    operationString = std::string(OperationSign(data.operation));
    if (TextMesh* text = operationTextTmp.Get()) text->text = OperationText(operationString, data);
    if (TextMesh* label = timeValueText.Get()) {
        // A secret gate shows "?" with a blank unit, not the "SECRET" label; its lens still tells
        // whether it raises or lowers the year.
        label->text = data.operationValuation == OperationValuation::Secret
                          ? std::string()
                          : std::string(ValuationLabel(data.operationValuation));
    }
    if (MeshRenderer* lens = lensMeshRenderer.Get()) {
        lens->SetSharedMaterial(isPositive ? positiveMaterial : negativeMaterial);
    }
}

void MathGateController::DestroyGate() {
    // Looks at the direct parent alone, so a paired gate must sit immediately below the object
    // with the DualGateWrapper. A gate without such a parent removes just itself.
    Transform* parent = transform().parent();
    if (parent) {
        if (auto* wrapper = parent->gameObject().GetComponent<DualGateWrapper>()) {
            wrapper->DestroyBothGates();
            return;
        }
    }
    engine().Destroy(gameObject());
}

}  // namespace pelmora
