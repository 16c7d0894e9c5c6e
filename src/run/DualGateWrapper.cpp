// Pair set-up and removal.
#include "run/DualGateWrapper.h"

#include "platform/core/Engine.h"
#include "run/MathGateController.h"

namespace pelmora {

void DualGateWrapper::Setup() {
    if (MathGateController* left = leftGateController.Get()) {
        // The record goes in before the refresh, because UpdateVisually reads it to build the
        // texts and choose the lens.
        left->mathGateData = leftGateData;
        left->UpdateVisually();
    }
    if (MathGateController* right = rightGateController.Get()) {
        right->mathGateData = rightGateData;
        right->UpdateVisually();
    }
}

void DualGateWrapper::DestroyBothGates() {
    // Destroying the parent object takes both child gates with it.
    engine().Destroy(gameObject());
}

}  // namespace pelmora
