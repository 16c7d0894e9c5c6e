// 3D text in the scene: gate signs, multiplier zone numbers, the year above the girl.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <string>

namespace pelmora {

/// Point of the text block that sits at the transform's position.
enum class TextAnchor {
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
/// Placement of each line inside the block.
enum class TextLineAlignment { Left, Center, Right };

/// Lies in the transform's x-y plane and reads correctly from behind it, looking along its forward
/// (the way a camera behind the gate sees it). '\n' breaks lines.
class TextMesh : public Component {
  public:
    std::string text;
    /// The font's size in world units is fontSize / 10 (times the transform's scale); a line is a
    /// little taller (1.16 times for the game's font).
    float fontSize = 10.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextLineAlignment alignment = TextLineAlignment::Center;
    bool bold = true;
    /// Text drawn over everything else (no depth test), for labels that must never hide.
    bool overlay = false;

    /// Font size in world units.
    float worldFontSize() const { return fontSize * 0.1f; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pelmora
