// An interface element that shows a texture as it is, typically a camera's render target.
#pragma once

#include "platform/ui/Graphic.h"

namespace pelmora {

/// Shows texture (a render target id, or a picture path) over its rectangle, tinted by color.
class RawImage : public Graphic {
  public:
    TextureRef texture;

    bool FillDrawItem(UiDrawItem& item, const ScreenRect& rect, float groupAlpha) override;
};

}  // namespace pelmora
