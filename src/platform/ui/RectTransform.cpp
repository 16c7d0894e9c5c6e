#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

void RectTransform::Awake() {
    // An untouched element placed by its creator (a template instantiated at a position) starts there.
    AdoptTransformMoves();
}

LocalRect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    if (const RectTransform* rt = parent->gameObject().GetComponent<RectTransform>()) return rt->rect();
    return {};
}

LocalRect RectTransform::rect() const {
    return RectFor(ParentRect());
}

LocalRect RectTransform::RectFor(const LocalRect& parent) const {
    // In a parent 800 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 780, and a pivot
    // of 0.5 puts x at -390.
    const Vector2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const LocalRect& parentRect) const {
    // The pivot picks a point between the anchors: 0.25 to 0.75 with pivot 0 gives 0.25, which is
    // -200 in a parent spanning -400 to 400.
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min() + parentRect.size() * anchor;
}

// Under the same parent only the difference counts: written at x 50 and found at 65, the anchored
// x grows by 15. Under another parent the old offset has no meaning, so it is worked out afresh
// from where the element stands.
void RectTransform::AdoptTransformMoves() {
    const Vector3& local = transform().localPosition();
    const Vector2 now(local.x, local.y);
    const Transform* parent = transform().parent();
    if (written_ && parent == writtenParent_) {
        anchoredPosition_ += now - writtenLocal_;  // moved by someone else since our last write
    } else {
        anchoredPosition_ = now - AnchorReference(ParentRect());  // new parent (or first look)
    }
    // Recording what was seen keeps the next call from adding the same move twice.
    written_ = true;
    writtenParent_ = parent;
    writtenLocal_ = now;
}

void RectTransform::Track() {
    if (written_) {
        AdoptTransformMoves();
        return;
    }
    // A builder configuring the element: its values win over the Transform's untouched origin, and the
    // parent's size may not be known yet, so nothing is derived from it here.
    written_ = true;
    // With written_ set before Awake, Awake adds only later moves and leaves the configured
    // anchored position alone.
    writtenParent_ = transform().parent();
    const Vector3& local = transform().localPosition();
    writtenLocal_ = {local.x, local.y};
}

void RectTransform::ApplyLayout(const LocalRect& parentRect) {
    AdoptTransformMoves();
    const Vector2 local = AnchorReference(parentRect) + anchoredPosition_;
    const Vector3& current = transform().localPosition();
    if (current.x != local.x || current.y != local.y)
        transform().SetLocalPosition({local.x, local.y, current.z});
    // Without this the next call would take our own write for an outside move.
    writtenLocal_ = local;
}

void RectTransform::LayoutChanged() {
    if (UiSystem* ui = engine().FindModule<UiSystem>()) ui->MarkLayoutChanged();
}

void RectTransform::ElementChanged() {
    if (UiSystem* ui = engine().FindModule<UiSystem>()) ui->MarkElementChanged(*this);
}

void RectTransform::OnDestroy() {
    if (UiSystem* ui = engine().FindModule<UiSystem>()) ui->Forget(*this);
}

void RectTransform::Reapply() {
    ApplyLayout(ParentRect());
}

Vector2 RectTransform::anchoredPosition() {
    Track();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    // An outside move must be settled before the value is replaced, or Reapply would add it on
    // top: after a move of 15, setting 40 would end at 55. Children are placed relative to this
    // element, so no layout mark is needed.
    Track();
    anchoredPosition_ = value;
    Reapply();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Track();
    if (min != anchorMin_ || max != anchorMax_) ElementChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    Reapply();
}

void RectTransform::SetPivot(const Vector2& value) {
    Track();
    if (value != pivot_) ElementChanged();
    pivot_ = value;
    Reapply();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    Track();
    if (value != sizeDelta_) ElementChanged();
    sizeDelta_ = value;
}

void RectTransform::SetSize(const Vector2& size) {
    Track();
    const LocalRect parent = ParentRect();
    // For a width of 300 in a parent 800 wide with anchors 0.25 to 0.75, sizeDelta becomes 300 -
    // 400 = -100.
    SetSizeDelta(size - parent.size() * (anchorMax_ - anchorMin_));
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const LocalRect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.y + r.height, 0.0f}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            t.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

ScreenRect RectTransform::GetScreenRect() const {
    return ScreenRectOf(rect());
}

ScreenRect RectTransform::ScreenRectOf(const LocalRect& r) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 corners[4] = {Vector3(m * Vector4(r.x, r.y, 0, 1)),
                                Vector3(m * Vector4(r.x, r.y + r.height, 0, 1)),
                                Vector3(m * Vector4(r.x + r.width, r.y + r.height, 0, 1)),
                                Vector3(m * Vector4(r.x + r.width, r.y, 0, 1))};
    // All four corners are compared because rotation or a negative scale can make any of them the
    // extreme one.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    // The plane of the rectangle is spanned by the local x and y axes; solve the 2 by 2 system.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    // With scale 2 and origin (100, 50), the point (140, 70) has offsets 40 and 20 and a
    // determinant of 4, giving (20, 10). On failure localPoint is left untouched.
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float px = screenPoint.x - m[3][0];
    const float py = screenPoint.y - m[3][1];
    localPoint = {(d * px - b * py) / det, (-c * px + a * py) / det};
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                        Vector2& localPoint) {
    return rect.ScreenPointToLocalPoint(screenPoint, localPoint);
}

}  // namespace pelmora
