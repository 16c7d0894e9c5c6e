// The interface placement of an object: anchors in its parent's rectangle, pivot, anchored position, size.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/UiDrawList.h"

#include <array>
#include <vector>

namespace pelmora {

class CanvasGroup;
class Graphic;

/// A rectangle in an object's own local space, measured from its pivot (reference units of its canvas).
struct LocalRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Vector2 min() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
};

/// Lives next to the object's Transform and drives its local x and y: the pivot sits at
/// lerp(anchorMin, anchorMax, pivot) of the parent's rectangle plus anchoredPosition. Game code may move the
/// Transform directly (tweens, reparenting that keeps the world position): the next read or layout adopts
/// that move into anchoredPosition. Under a screen-space canvas, world x and y are window pixels (origin
/// bottom left). The parent rectangle is the parent object's RectTransform, or an empty rectangle at the
/// parent's origin when the parent has none.
class RectTransform : public Component {
  public:
    RectTransform() = default;

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    /// Size added to the anchors' span, in reference units (the plain size when both anchors coincide).
    const Vector2& sizeDelta() const { return sizeDelta_; }
    /// Pivot position relative to the anchor point, reference units.
    Vector2 anchoredPosition();
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    /// Sets the size along both axes as the rectangle should end up (sizeDelta adjusted for the anchors).
    void SetSize(const Vector2& size);

    /// The rectangle in local space, relative to the pivot.
    LocalRect rect() const;
    /// The rectangle this element has inside a parent rectangle (local space, relative to the pivot).
    LocalRect RectFor(const LocalRect& parentRect) const;
    /// The four corners in world space (window pixels under a canvas): bottom left, top left, top right,
    /// bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The axis-aligned bounds of the world corners, window pixels.
    ScreenRect GetScreenRect() const;
    /// The same for a rectangle of this element already known (the layout pass has it at hand).
    ScreenRect ScreenRectOf(const LocalRect& localRect) const;
    /// Converts a window pixel point to this rectangle's local space (relative to its pivot). False when
    /// the rectangle's plane cannot be inverted (zero scale).
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;

    /// Places the Transform from the current parent rectangle (done by the interface system's layout).
    void ApplyLayout(const LocalRect& parentRect);
    /// The rectangle of the parent object's RectTransform, or an empty one at its origin.
    LocalRect ParentRect() const;

    // The element's drawables and group, kept here so the per-frame walk needs no component search.
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    void AddGraphic(Graphic& graphic) { graphics_.push_back(&graphic); }
    void RemoveGraphic(Graphic& graphic) { std::erase(graphics_, &graphic); }
    CanvasGroup* group() const { return group_; }
    void SetGroup(CanvasGroup* group) { group_ = group; }

  protected:
    void Awake() override;
    void OnEnable() override { LayoutChanged(); }
    void OnDisable() override { LayoutChanged(); }
    // A new parent gives a stretched element a new size, and so its children new places.
    void OnTransformParentChanged() override { LayoutChanged(); }
    void OnDestroy() override;

  private:
    /// Tells the interface system that elements came, went or changed parents.
    void LayoutChanged();
    /// Tells the interface system that this element and those below it need placing again.
    void ElementChanged();
    Vector2 AnchorReference(const LocalRect& parentRect) const;
    void Track();
    void AdoptTransformMoves();
    void Reapply();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{0.0f};
    // What the last layout wrote, to tell our own writes from moves made by others.
    const Transform* writtenParent_ = nullptr;
    Vector2 writtenLocal_{0.0f};
    bool written_ = false;
    std::vector<Graphic*> graphics_;
    CanvasGroup* group_ = nullptr;
};

/// Converts a window pixel point into the local space of rect (relative to its pivot); false when not
/// convertible.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        Vector2& localPoint);

}  // namespace pelmora
