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
    if (!canvas_) canvas_ = Ref<Canvas>(GetComponentInParent<Canvas>());
    const Canvas* canvas = canvas_.Get();
    if (!canvas || unitsPerWidth <= 0.0f) return;
    Vector3 scale = transform().localScale();
    scale.x = CanvasWidth(*canvas) / unitsPerWidth;
    if (scale != transform().localScale()) transform().SetLocalScale(scale);
}

float CanvasWidthScaler::CanvasWidth(const Canvas& canvas) {
    // From the screen itself rather than the last layout, so a resized window is followed at once.
    const WidthKey key{&canvas,
                       Screen::width(),
                       Screen::height(),
                       canvas.referenceResolution,
                       static_cast<int>(canvas.screenMatchMode),
                       canvas.matchWidthOrHeight};
    if (key == widthKey_) return canvasWidth_;
    widthKey_ = key;
    canvasWidth_ =
        static_cast<float>(key.screenWidth) / canvas.ScaleFactorFor(key.screenWidth, key.screenHeight);
    return canvasWidth_;
}

}  // namespace pelmora
