// An interface picture (or flat colour) that can be revealed partly from its left edge.
#pragma once

#include "platform/ui/Graphic.h"

namespace pelmora {

/// Shows picture stretched over its rectangle, tinted by color. A Filled image shows only the left
/// fillAmount part (0 to 1), as progress bars do; a Simple image ignores fillAmount.
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };

    /// Resource path under data/ without extension; empty draws a flat colour.
    TextureRef picture;
    Type type = Type::Simple;
    float fillAmount = 1.0f;

    bool FillDrawItem(UiDrawItem& item, const ScreenRect& rect, float groupAlpha) override;
};

}  // namespace pelmora
