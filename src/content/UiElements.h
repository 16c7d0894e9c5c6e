// Small builders for greybox interface elements: rectangles, flat boxes, labels and buttons.
#pragma once

#include "platform/math/MathTypes.h"

#include <string>

namespace pelmora {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

/// Placement of an element inside its parent: anchors, anchored position and size (interface units).
struct UiPlace {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{100.0f, 100.0f};
};

class UiElements {
  public:
    /// An empty element under parent.
    static RectTransform& Rect(const std::string& name, Transform& parent, const UiPlace& place);
    /// A flat coloured box; catches the pointer only when `blocksPointer`.
    static Image& Box(const std::string& name, Transform& parent, const UiPlace& place, Color color,
                      bool blocksPointer = false);
    /// A label that never catches the pointer and shrinks its text to fit its box.
    static Text& Label(const std::string& name, Transform& parent, const UiPlace& place,
                       const std::string& text, float fontSize, Color color = Color::White());
    /// A box with a centred caption that is clicked like a button.
    static Button& TextButton(const std::string& name, Transform& parent, const UiPlace& place,
                              const std::string& caption, Color color);
    /// Stretches over the whole parent.
    static UiPlace Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }
};

}  // namespace pelmora
