#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace pelmora {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    canvases_.reserve(16);
    buttons_.reserve(128);
    list_.items.reserve(256);
    engine.GetModule<UiDrawHub>().source = this;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas again moves it rather than listing it twice: it gets a fresh order number
    // and so lands above others of equal sortOrder.
    RemoveCanvas(canvas);
    canvases_.push_back({&canvas, nextOrder_++});
    layoutChanged_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == &canvas; });
    layoutChanged_ = true;
}

void UiSystem::AddButton(Button& button) {
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

void UiSystem::RemoveButton(Button& button) {
    std::erase(buttons_, &button);
    if (focused_ == &button) focused_ = nullptr;
}

Button* UiSystem::focused() const {
    return focused_;
}

void UiSystem::SetFocused(Button* button) {
    focused_ =
        button && std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end() ? button : nullptr;
}

// Four bars just outside the button's rectangle, thick enough to see on a phone-sized window.
void UiSystem::EmitFocusRing(int screenWidth, int screenHeight, size_t& used) {
    const RectTransform* rect = focused_ ? focused_->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const ScreenRect r = rect->GetScreenRect();
    const float t = std::max(3.0f, 0.008f * static_cast<float>(std::min(screenWidth, screenHeight)));
    const ScreenRect bars[] = {{r.x - t, r.y - t, r.width + 2 * t, t},
                               {r.x - t, r.y + r.height, r.width + 2 * t, t},
                               {r.x - t, r.y, t, r.height},
                               {r.x + r.width, r.y, t, r.height}};
    for (const ScreenRect& bar : bars) {
        if (used == list_.items.size()) list_.items.emplace_back();
        UiDrawItem& item = list_.items[used++];
        item = UiDrawItem{};
        item.rect = bar;
        item.color = focusRingColor;
    }
}

void UiSystem::SortCanvases() {
    // Insertion sort: stable, no allocation, and the list is short and nearly always sorted already.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        const CanvasEntry e = canvases_[i];
        size_t j = i;
        // With equal sortOrder the earlier order number goes first: (0, 3) is drawn before (0, 5),
        // and both before (1, 1).
        auto before = [](const CanvasEntry& a, const CanvasEntry& b) {
            return a.canvas->sortOrder != b.canvas->sortOrder ? a.canvas->sortOrder < b.canvas->sortOrder
                                                              : a.order < b.order;
        };
        while (j > 0 && before(e, canvases_[j - 1])) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = e;
    }
}

// The state is passed by value, so what a group changes reaches its own subtree but not its
// siblings. An inactive object ends the walk for everything below it. Group alphas multiply on the
// way down: 0.5 inside 0.5 draws at 0.25, while one group that blocks no raycasts switches them
// off for its whole subtree.
template <class Fn>
void UiSystem::WalkNode(Transform& node, const LocalRect& parentRect, WalkState state, bool isRoot,
                        Fn& visit) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    RectTransform* rect = nullptr;
    for (const auto& c : object.components()) {
        if ((rect = ComponentClass::Cast<RectTransform>(*c))) break;
    }
    LocalRect childRect;  // an object without a RectTransform gives its children an empty rectangle
    if (rect) {
        if (const CanvasGroup* group = rect->group(); group && group->isActiveAndEnabled()) {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
        // The root has no parent rectangle to be placed in; its own rect is the base from which
        // the children's rectangles are computed.
        if (!isRoot && state.layout) rect->ApplyLayout(parentRect);
        childRect = isRoot ? rect->rect() : rect->RectFor(parentRect);
    }
    visit(WalkNodeInfo{object, rect, childRect}, state);
    for (int i = 0; i < node.childCount(); ++i) WalkNode(*node.GetChild(i), childRect, state, false, visit);
}

template <class Fn>
void UiSystem::Walk(Canvas& canvas, Fn& visit, bool layout) {
    WalkState state;
    state.layout = layout;
    WalkNode(canvas.transform(), LocalRect{}, state, true, visit);
}

void UiSystem::Layout(int screenWidth, int screenHeight) {
    SortCanvases();
    for (const CanvasEntry& e : canvases_) {
        if (e.canvas->isRootCanvas()) e.canvas->ApplyScreen(screenWidth, screenHeight);  // may mark a change
    }
    if (!layoutChanged_) {
        LayoutChangedElements();
        return;
    }
    layoutChanged_ = false;
    changed_.clear();
    auto none = [](const WalkNodeInfo&, const WalkState&) {};
    for (const CanvasEntry& e : canvases_) {
        if (e.canvas->isRootCanvas()) Walk(*e.canvas, none, true);
    }
}

void UiSystem::MarkElementChanged(RectTransform& element) {
    if (!layoutChanged_ && std::find(changed_.begin(), changed_.end(), &element) == changed_.end())
        changed_.push_back(&element);
}

// What a full layout would do to a changed element's subtree, and nothing else: an element's place
// depends only on its parent's rectangle and its own settings, so the rest would be placed where it is.
void UiSystem::LayoutChangedElements() {
    auto none = [](const WalkNodeInfo&, const WalkState&) {};
    for (RectTransform* element : changed_) {
        const Canvas* root = RootCanvasOf(*element);
        if (!root || !element->gameObject().activeInHierarchy()) continue;
        WalkState state;
        state.layout = true;
        const bool isRoot = &root->transform() == &element->transform();
        WalkNode(element->transform(), element->ParentRect(), state, isRoot, none);
    }
    changed_.clear();
}

const Canvas* UiSystem::RootCanvasOf(const RectTransform& element) const {
    for (const Transform* at = &element.transform(); at; at = at->parent()) {
        for (const CanvasEntry& e : canvases_) {
            if (&e.canvas->transform() == at) return e.canvas->isRootCanvas() ? e.canvas : nullptr;
        }
    }
    return nullptr;
}

void UiSystem::LayoutAll() {
    Layout(engine_.config().screenWidth, engine_.config().screenHeight);
}

GameObject* UiSystem::Raycast(const Vector2& screenPoint) {
    LayoutAll();
    GameObject* hit = nullptr;
    auto test = [&](const WalkNodeInfo& node, const WalkState& state) {
        if (!state.blocksRaycasts || !node.rect) return;
        for (const Graphic* g : node.rect->graphics()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            // No early exit: a later graphic that also contains the point overwrites the hit,
            // which leaves the one drawn last.
            if (node.rect->ScreenRectOf(node.localRect).Contains(screenPoint)) hit = &node.object;
        }
    };
    // Front to back over canvases; inside one canvas the last hit in drawing order is the top one.
    for (size_t i = canvases_.size(); i-- > 0;) {
        // Only roots start a walk; a canvas lower in a root's hierarchy is reached as an ordinary
        // node of that walk.
        if (!canvases_[i].canvas->isRootCanvas()) continue;
        Walk(*canvases_[i].canvas, test);
        if (hit) return hit;
    }
    return nullptr;
}

void UiSystem::EmitGraphics(const RectTransform& element, const ScreenRect& rect, const WalkState& state,
                            size_t& used) {
    for (Graphic* g : element.graphics()) {
        if (!g->isActiveAndEnabled()) continue;
        if (used == list_.items.size()) list_.items.emplace_back();
        // Slots are reused frame to frame so that their strings and run lists keep their memory.
        if (g->FillDrawItem(list_.items[used], rect, state.alpha)) ++used;
    }
}

const UiDrawList& UiSystem::CollectDrawList(int screenWidth, int screenHeight) {
    Layout(screenWidth, screenHeight);
    for (Button* b : buttons_) b->RefreshLook();
    size_t used = 0;
    auto emit = [&](const WalkNodeInfo& node, const WalkState& state) {
        if (state.alpha > 0.0f && node.rect)
            EmitGraphics(*node.rect, node.rect->ScreenRectOf(node.localRect), state, used);
    };
    for (const CanvasEntry& e : canvases_) {
        if (e.canvas->isRootCanvas()) Walk(*e.canvas, emit);
    }
    EmitFocusRing(screenWidth, screenHeight, used);
    list_.items.resize(used);
    return list_;
}

}  // namespace pelmora
