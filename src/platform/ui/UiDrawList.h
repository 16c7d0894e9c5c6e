// What the interface toolkit hands the renderer each frame: flat rectangles and text, back to front.
#pragma once

#include "platform/math/MathTypes.h"

#include <string>
#include <vector>

namespace pelmora {

/// Screen rectangle in window pixels, origin bottom left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// A picture: a shipped image by resource path under data/ ("ProgressMainSprites/Princess", no
/// extension), or a render target by id (>= 0) that a camera draws into. Empty path and id -1: none.
struct TextureRef {
    std::string path;
    int renderTargetId = -1;
    bool empty() const { return path.empty() && renderTargetId < 0; }
};

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A run of text with one style, or an inline icon (when icon is not empty).
struct TextRun {
    std::string text;
    Color color = Color::White();
    float sizeScale = 1.0f;  // relative to the item's font size
    bool bold = false;
    TextureRef icon;  // shown as a square of the line height in place of text
};

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    ScreenRect rect;
    Color color = Color::White();
    // Image: the picture (empty: flat colour), fill amount 0-1 revealed from the left edge.
    TextureRef texture;
    float fillAmount = 1.0f;
    // Text: styled runs laid out inside rect.
    std::vector<TextRun> runs;
    float fontSize = 36.0f;  // window pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = false;  // draw the text smaller rather than let it leave the rect
};

/// Items in draw order, back to front. Rebuilt every drawn frame by the interface toolkit.
struct UiDrawList {
    std::vector<UiDrawItem> items;
    void Clear() { items.clear(); }
};

}  // namespace pelmora

#include "platform/core/EngineModule.h"

namespace pelmora {

class Engine;

/// Implemented by the interface toolkit: fills the frame's draw list for a screen of the given size.
class UiDrawSource {
  public:
    virtual ~UiDrawSource() = default;
    virtual const UiDrawList& CollectDrawList(int screenWidth, int screenHeight) = 0;
};

/// Meeting point of the toolkit and the renderer, so that neither includes the other.
class UiDrawHub : public EngineModule {
  public:
    explicit UiDrawHub(Engine&) {}
    UiDrawSource* source = nullptr;
};

}  // namespace pelmora
