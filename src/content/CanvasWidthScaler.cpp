#include "content/CanvasWidthScaler.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pelmora {

void CanvasWidthScaler::Start() {
    Apply();
}

void CanvasWidthScaler::LateUpdate() {
    Apply();
}

void CanvasWidthScaler::Apply() {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas || unitsPerWidth <= 0.0f) return;
    // From the screen itself rather than the last layout, so a resized window is followed at once.
    const float canvasWidth =
        static_cast<float>(Screen::width()) / canvas->ScaleFactorFor(Screen::width(), Screen::height());
    Vector3 scale = transform().localScale();
    scale.x = canvasWidth / unitsPerWidth;
    if (scale != transform().localScale()) transform().SetLocalScale(scale);
}

}  // namespace pelmora
