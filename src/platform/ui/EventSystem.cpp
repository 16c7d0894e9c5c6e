#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

/// The nearest object from start upwards that has a T (start included); null when none.
template <class T>
T* FindInParents(GameObject& start) {
    for (Transform* t = &start.transform(); t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>(); found && found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

}  // namespace

// Taking the interface system here creates it first, so it is laid out before the pointer is handled.
EventSystem::EventSystem(Engine& engine) : engine_(engine), ui_(engine.GetModule<UiSystem>()) {}

EventSystem& EventSystem::Current() {
    return Engine::Current().GetModule<EventSystem>();
}

bool EventSystem::IsPointerOverUIObject() {
    // Without any canvas there is no interface to be over; asking must not create the modules.
    EventSystem* events = Engine::Current().FindModule<EventSystem>();
    return events && events->IsPointerOverUI();
}

bool EventSystem::IsPointerOverUI() {
    return RaycastAt(engine_.input().current().pointerPosition) != nullptr;
}

GameObject* EventSystem::RaycastAt(const Vector2& screenPoint) {
    return ui_.Raycast(screenPoint);
}

void EventSystem::OnFrameBegin() {
    // Laid out here so that game code sees this frame's screen size and the elements' rectangles.
    ui_.LayoutAll();
    const Input& input = engine_.input();
    const Vector2 p = input.current().pointerPosition;
    if (Button* focus = ui_.focused(); focus && (input.pointerPressedThisFrame() || !IsReachable(*focus)))
        ClearFocus();
    if (input.pointerPressedThisFrame()) {
        OnPress(p);
    } else if (input.current().pointerDown) {
        OnHold(p);
    } else if (input.pointerReleasedThisFrame()) {
        OnHold(p);  // the last stretch of movement lands before the release
        OnRelease(p);
    }
}

void EventSystem::OnPress(const Vector2& p) {
    pressPosition_ = p;
    pressedButton_ = nullptr;
    slider_ = nullptr;
    scroll_ = nullptr;
    GameObject* hit = RaycastAt(p);
    if (!hit) return;
    Button* button = FindInParents<Button>(*hit);
    if (button && button->IsInteractable()) {
        pressedButton_ = button;
        button->SetPressed(true);
    }
    // The nearest drag handler takes the drag: a slider inside a scroll view moves the slider.
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (Slider* s = o.GetComponent<Slider>(); s && s->IsInteractable()) {
            slider_ = s;
            s->OnPointerDrag(p);
            return;
        }
        if (ScrollRect* sr = o.GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) {
            scroll_ = sr;
            return;
        }
    }
}

void EventSystem::OnHold(const Vector2& p) {
    if (Slider* s = slider_.Get()) s->OnPointerDrag(p);
    if (ScrollRect* sr = scroll_.Get()) {
        if (!sr->isDragging() && glm::length(p - pressPosition_) > dragThreshold) {
            sr->BeginDrag(pressPosition_);
            if (Button* b = pressedButton_.Get()) b->SetPressed(false);
            pressedButton_ = nullptr;  // a scroll is not a click
        }
        sr->Drag(p);
    }
    if (Button* b = pressedButton_.Get()) b->SetPressed(IsOverButton(p, *b));
}

void EventSystem::OnRelease(const Vector2& p) {
    Button* button = pressedButton_.Get();
    pressedButton_ = nullptr;
    if (ScrollRect* sr = scroll_.Get()) sr->EndDrag();
    slider_ = nullptr;
    scroll_ = nullptr;
    if (!button) return;
    button->SetPressed(false);
    if (IsOverButton(p, *button)) Click(*button);
}

void EventSystem::Click(Button& button) {
    if (button.Click() && onButtonClicked) onButtonClicked(button);
}

Button* EventSystem::focusedButton() const {
    return ui_.focused();
}

void EventSystem::ClearFocus() {
    ui_.SetFocused(nullptr);
}

bool EventSystem::IsReachable(const Button& button) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    if (!rect || !button.IsInteractable()) return false;
    const ScreenRect r = rect->GetScreenRect();
    return IsOverButton({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, button);
}

void EventSystem::MoveFocus(int step) {
    std::vector<Button*> reachable;
    for (Button* b : ui_.buttons()) {
        if (IsReachable(*b)) reachable.push_back(b);
    }
    if (reachable.empty()) return ClearFocus();
    // Rows by the centre's height in bands of a few pixels, so a row of slightly uneven buttons reads
    // left to right.
    auto key = [](const Button* b) {
        const ScreenRect r = b->GetComponent<RectTransform>()->GetScreenRect();
        return std::pair{-std::lround((r.y + r.height * 0.5f) / 8.0f), r.x};
    };
    std::stable_sort(reachable.begin(), reachable.end(),
                     [&](const Button* a, const Button* b) { return key(a) < key(b); });
    const auto count = static_cast<long>(reachable.size());
    const auto at = std::find(reachable.begin(), reachable.end(), ui_.focused());
    const long index = at == reachable.end()
                           ? (step > 0 ? 0 : count - 1)
                           : ((at - reachable.begin() + (step > 0 ? 1 : -1)) % count + count) % count;
    ui_.SetFocused(reachable[static_cast<size_t>(index)]);
}

bool EventSystem::SubmitFocus() {
    Button* button = ui_.focused();
    if (!button) return false;
    Click(*button);
    return true;
}

bool EventSystem::IsOverButton(const Vector2& p, const Button& button) {
    GameObject* hit = RaycastAt(p);
    return hit && (hit == &button.gameObject() || hit->transform().IsChildOf(button.transform()));
}

}  // namespace pelmora
