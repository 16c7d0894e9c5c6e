// The interface system: keeps the canvases, lays them out, hit-tests the pointer, builds the draw list.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace pelmora {

class Button;
class Canvas;
class Engine;
class GameObject;
class Transform;

/// Created with the first canvas; from then on it is the renderer's draw source (UiDrawHub). Every hit
/// test and every draw first lays out what changed since the last layout, so both see the elements
/// where they are now; a frame where nothing changed lays out nothing.
class UiSystem : public EngineModule, public UiDrawSource {
  public:
    explicit UiSystem(Engine& engine);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddButton(Button& button);
    void RemoveButton(Button& button);
    /// The enabled buttons, in the order they were enabled.
    const std::vector<Button*>& buttons() const { return buttons_; }

    /// The button with keyboard focus (null: none), drawn with a ring of focusRingColor over everything.
    Button* focused() const;
    void SetFocused(Button* button);
    Color focusRingColor{1.0f, 0.85f, 0.2f, 1.0f};

    /// Lays out every canvas for the engine's screen size (when something changed since the last time).
    void LayoutAll();
    /// Asks for a full layout before the next hit test or draw: elements came, went or moved to another
    /// parent.
    void MarkLayoutChanged() { layoutChanged_ = true; }
    /// Asks for the element and what is below it to be placed again before the next hit test or draw:
    /// its anchors, pivot or size changed, which moves nothing outside it.
    void MarkElementChanged(RectTransform& element);
    /// Drops a pending request of an element that goes away.
    void Forget(const RectTransform& element) { std::erase(changed_, &element); }
    /// The object of the topmost raycast target under a window pixel point (canvases by sort order,
    /// then hierarchy order: later is on top); null when the point is over no interface element.
    GameObject* Raycast(const Vector2& screenPoint);
    /// Images and texts of all canvases back to front, window pixels. The list lives until the next call.
    const UiDrawList& CollectDrawList(int screenWidth, int screenHeight) override;

  private:
    struct WalkState {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool layout = false;  // place the elements on the way (the layout pass)
    };
    /// One visited object: its RectTransform (null when it has none) and that one's local rectangle.
    struct WalkNodeInfo {
        GameObject& object;
        RectTransform* rect;
        const LocalRect& localRect;
    };
    struct CanvasEntry {
        Canvas* canvas;
        uint64_t order;  // enabling order breaks ties of sortOrder
    };
    void Layout(int screenWidth, int screenHeight);
    void LayoutChangedElements();
    /// The root canvas the element is laid out under (itself or an ancestor), or null when the layout
    /// never reaches it.
    const Canvas* RootCanvasOf(const RectTransform& element) const;
    void SortCanvases();
    template <class Fn>
    void Walk(Canvas& canvas, Fn& visit, bool layout = false);
    template <class Fn>
    void WalkNode(Transform& node, const LocalRect& parentRect, WalkState state, bool isRoot, Fn& visit);
    void EmitGraphics(const RectTransform& element, const ScreenRect& rect, const WalkState& state,
                      size_t& used);
    void EmitFocusRing(int screenWidth, int screenHeight, size_t& used);

    Engine& engine_;
    std::vector<CanvasEntry> canvases_;
    std::vector<Button*> buttons_;
    Button* focused_ = nullptr;  // one of buttons_: a disabled button leaves the list and the focus
    uint64_t nextOrder_ = 0;
    bool layoutChanged_ = true;
    std::vector<RectTransform*> changed_;  // waiting for placing again, when no full layout is due
    UiDrawList list_;
};

}  // namespace pelmora
