/*
 * Describes a picture or flat colour as one draw item.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace pelmora {

bool Image::FillDrawItem(UiDrawItem& item, const ScreenRect& rect, float groupAlpha) {
    item.kind = UiDrawItem::Kind::Image;
    item.rect = rect;
    item.color = DrawColor(groupAlpha);
    item.texture = picture;
    item.fillAmount = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    item.runs.clear();
    // A Filled image at 0 draws nothing; 1.5 is clamped to full.
    return item.fillAmount > 0.0f;
}

}  // namespace pelmora
