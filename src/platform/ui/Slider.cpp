/*
 * Keeps a number inside a range and shows it as the position of a fill and a handle. Changes of
 * the value funnel through Set, which constrains it, stops if nothing changed, then moves the
 * visuals before telling listeners. A pointer drag takes the same path: screen point to local x,
 * to a fraction of the width, to a value.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

void Slider::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    UpdateVisuals();
}

float Slider::Constrain(float value) const {
    // std::clamp needs its bounds in order, so a range whose minimum exceeds its maximum is sorted
    // first.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    value = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float next = Constrain(value);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value itself still fits, yet the fraction has moved: with value 5
    // and minimum 0, raising the maximum from 10 to 20 shifts the handle from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as the left end.
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Slider::OnPointerDrag(const Vector2& screenPoint) {
    if (!IsInteractable()) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(screenPoint, local)) return;
    const LocalRect r = rect->rect();
    if (r.width <= 0.0f) return;
    SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0.0f, 0.0f}, {n, 1.0f});
    if (RectTransform* handle = handleRect.Get()) handle->SetAnchors({n, 0.0f}, {n, 1.0f});
}

}  // namespace pelmora
