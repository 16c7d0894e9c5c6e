#include "platform/ui/RawImage.h"

namespace pelmora {

bool RawImage::FillDrawItem(UiDrawItem& item, const ScreenRect& rect, float groupAlpha) {
    item.kind = UiDrawItem::Kind::Image;
    item.rect = rect;
    item.color = DrawColor(groupAlpha);
    item.texture = texture;
    item.fillAmount = 1.0f;
    item.runs.clear();
    // Nothing to show yet is not the same as a flat colour: draw nothing.
    return !texture.empty();
}

}  // namespace pelmora
