/*
 * Moves content sideways by a scroll position counted in pages. Dragging sets that position
 * directly; releasing or GoToPage picks a target page through SetTarget, and Update eases towards
 * it. Each path ends in ApplyPosition, which turns pages into an anchored x. Dragging and easing
 * exclude each other, so starting one clears the flag of the other.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pelmora {

void ScrollRect::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    // Content must be assigned and at its first-page place by now, or the origin stays 0.
    if (RectTransform* c = content.Get()) originX_ = c->anchoredPosition().x;
}

int ScrollRect::pageCount() const {
    const RectTransform* c = content.Get();
    if (!c) return 0;
    int count = 0;
    const Transform& t = c->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (t.GetChild(i)->gameObject().activeSelf()) ++count;
    }
    return count;
}

float ScrollRect::PageWidth() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->rect().width : 0.0f;
}

int ScrollRect::ClampPage(int page) const {
    // The inner max keeps the range valid with no pages, where the result is 0.
    return std::clamp(page, 0, std::max(0, pageCount() - 1));
}

void ScrollRect::SetTarget(int page) {
    const int previous = targetPage_;
    targetPage_ = ClampPage(page);
    if (targetPage_ != page) {
        Debug::LogWarning("Page " + std::to_string(page) + " is out of range (" +
                          std::to_string(pageCount()) + " pages); showing page " +
                          std::to_string(targetPage_));
    }
    easing_ = true;
    // Easing starts from the present position, so a new target midway causes no jump.
    easeFrom_ = position_;
    easeTime_ = 0.0f;
    if (targetPage_ != previous) onPageChanged.Invoke(targetPage_);
}

void ScrollRect::GoToPage(int page) {
    dragging_ = false;
    SetTarget(page);
    // A hidden view does not update, so it would stay mid-way: it arrives at once instead.
    if (!isActiveAndEnabled()) SetPageImmediately(page);
}

void ScrollRect::SetPageImmediately(int page) {
    dragging_ = false;
    // Must come before easing_ is cleared, because SetTarget switches it on.
    SetTarget(page);
    easing_ = false;
    position_ = static_cast<float>(targetPage_);
    ApplyPosition();
}

void ScrollRect::BeginDrag(const Vector2& screenPoint) {
    dragging_ = true;
    easing_ = false;
    dragStartX_ = screenPoint.x;
    dragStartPosition_ = position_;
}

void ScrollRect::Drag(const Vector2& screenPoint) {
    if (!dragging_) return;
    const float width = PageWidth();
    const float pixelsPerUnit = std::fabs(transform().lossyScale().x);
    if (width <= 0.0f || pixelsPerUnit <= 0.0f) return;
    // Dragging left shows the pages to the right.
    const float pages = (screenPoint.x - dragStartX_) / pixelsPerUnit / width;
    const float last = static_cast<float>(std::max(0, pageCount() - 1));
    // With pages 400 units wide at scale 2, dragging 200 pixels left gives -0.25 pages, so the
    // position rises by 0.25.
    position_ = std::clamp(dragStartPosition_ - pages, 0.0f, last);
    ApplyPosition();
}

void ScrollRect::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // Rounds to the nearest page: 1.4 eases back to 1, and 1.5 goes on to 2.
    SetTarget(static_cast<int>(std::lround(position_)));
}

void ScrollRect::Update() {
    if (!easing_) return;
    easeTime_ += Time::deltaTime();
    const float target = static_cast<float>(targetPage_);
    const float t = snapDuration > 0.0f ? std::min(1.0f, easeTime_ / snapDuration) : 1.0f;
    // Fast at first, then slowing: halfway through the time, 0.75 of the distance is covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad
    position_ = easeFrom_ + (target - easeFrom_) * eased;
    if (t >= 1.0f) {
        position_ = target;
        easing_ = false;
    }
    ApplyPosition();
}

void ScrollRect::ApplyPosition() {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // With origin 20, position 1.5 and width 400, x becomes 20 - 600 = -580; y is kept.
    c->SetAnchoredPosition({originX_ - position_ * PageWidth(), current.y});
}

}  // namespace pelmora
