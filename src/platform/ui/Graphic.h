// Base of everything an interface canvas draws: colour, raycast target flag, its RectTransform.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace pelmora {

/// A drawable interface element. Drawn in hierarchy order under its canvas (children over parents) while
/// enabled and active; a raycast target also catches the pointer (even when fully transparent).
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// The element's RectTransform (added on wake-up when the object has none); null before Awake.
    RectTransform* rectTransform() const { return rect_.Get(); }
    /// Colour multiplied in by a button's look (normal, pressed, disabled); white otherwise.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    /// Fills item with this element as drawn in rect (window pixels), alpha times the canvas groups' alpha
    /// above it. False when there is nothing to draw.
    virtual bool FillDrawItem(UiDrawItem& item, const ScreenRect& rect, float groupAlpha) = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;
    /// The colour as drawn: own colour times tint, alpha times the groups' alpha.
    Color DrawColor(float groupAlpha) const;

  private:
    Ref<RectTransform> rect_;
    Color tint_ = Color::White();
};

}  // namespace pelmora
