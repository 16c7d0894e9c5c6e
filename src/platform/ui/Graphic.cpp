/*
 * Keeps each drawable listed with the RectTransform on its object from wake-up until destruction,
 * and mixes the colour it is drawn with.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pelmora {

void Graphic::Awake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = &gameObject().AddComponent<RectTransform>();
    rect_ = rect;
    rect->AddGraphic(*this);
}

void Graphic::OnDestroy() {
    // The rectangle reference may be empty here.
    if (RectTransform* rect = rect_.Get()) rect->RemoveGraphic(*this);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace pelmora
