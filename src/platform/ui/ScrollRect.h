// A paged horizontal scroll view: drag its content sideways, it snaps to the nearest page on release.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/ui/UiEvent.h"

namespace pelmora {

class RectTransform;

/// The scroll view's own rectangle is the viewport; each page is one viewport wide. Pages are the active
/// children of content, laid out side by side from content's left; content's anchored x where it
/// rests at the first page is taken when the view wakes up, and page i moves it i viewport widths left.
/// Snapping and GoToPage ease out over snapDuration seconds of scaled time: like everything timed, they
/// wait while the time scale is 0. Dragging follows the pointer at any time scale.
class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;
    float snapDuration = 0.25f;
    /// Told the new page index when the current page changes.
    UiEvent<int> onPageChanged;

    /// The page shown, or being moved to.
    int currentPage() const { return targetPage_; }
    int pageCount() const;
    /// Scroll position in pages (0: first page), fractional while dragging or easing.
    float pagePosition() const { return position_; }
    /// Eases to page; a page out of range is logged and clamped to the pages there are.
    void GoToPage(int page);
    void GoToFirstPage() { GoToPage(0); }
    /// Jumps to page without easing.
    void SetPageImmediately(int page);

    // Pointer drag (by the pointer handling), window pixel points.
    void BeginDrag(const Vector2& screenPoint);
    void Drag(const Vector2& screenPoint);
    void EndDrag();
    bool isDragging() const { return dragging_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    float PageWidth() const;
    int ClampPage(int page) const;
    void SetTarget(int page);
    void ApplyPosition();

    float originX_ = 0.0f;
    float position_ = 0.0f;
    int targetPage_ = 0;
    bool dragging_ = false;
    float dragStartX_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    bool easing_ = false;
    float easeFrom_ = 0.0f;
    float easeTime_ = 0.0f;
};

}  // namespace pelmora
