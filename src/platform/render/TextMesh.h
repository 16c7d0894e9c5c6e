// 3D text in the scene: gate signs, multiplier zone numbers, the year above the girl.
#pragma once

#include "platform/Component.h"
#include "platform/MathTypes.h"

#include <string>

namespace pelmora {

/// Point of the text block that sits at the transform's position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
/// Placement of each line inside the block.
enum class TextLineAlignment { Left, Center, Right };

/// Lies in the transform's x-y plane and reads correctly from behind it, looking along its forward
/// (the way a camera behind the gate sees it). '\n' breaks lines.
class TextMesh : public Component {
public:
    std::string text;
    /// Line height in world units is fontSize / 10 (times the transform's scale).
    float fontSize = 10.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextLineAlignment alignment = TextLineAlignment::Center;
    bool bold = true;
    /// Text drawn over everything else (no depth test), for labels that must never hide.
    bool overlay = false;

    /// World units per line.
    float lineHeight() const { return fontSize * 0.1f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pelmora
