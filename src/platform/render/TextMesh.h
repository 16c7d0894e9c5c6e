// 3D text in the scene: gate signs, multiplier zone numbers, the year above the girl.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <string>

namespace pelmora {

class Camera;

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

/// How the text turns towards the camera that draws it.
enum class TextFacing {
    /// As its transform holds it, whatever the camera.
    Transform,
    /// In its transform's plane, turned half round wherever a camera would see it mirrored or upside down.
    Readable,
    /// A label: upright in the camera's view at its transform's position, sized and kept on screen by
    /// the screen fields; the transform's rotation and parents' scale do not count.
    Camera
};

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
    TextFacing facing = TextFacing::Transform;
    /// Camera-facing labels: bounds of the font size on screen, as shares of the screen's shorter side
    /// (0: unbounded); the transform's own scale then multiplies it, so a pulse still shows.
    float minScreenSize = 0.0f;
    float maxScreenSize = 0.0f;
    /// Camera-facing labels: the block, plate included, is moved this share of the screen's shorter side
    /// inside its edges (negative: it may leave the screen).
    float screenMargin = -1.0f;
    /// Camera-facing labels kept inside: a strip this share of the screen's height at its top is kept
    /// clear too (where the interface's top bar lies).
    float screenTopStrip = 0.0f;
    /// A rounded plate behind the glyphs with a rim of plateEdgeColor (an alpha of 0 draws neither).
    Color plateColor = Color::Clear();
    Color plateEdgeColor = Color::Clear();

    /// Font size in world units.
    float worldFontSize() const { return fontSize * 0.1f; }

    /// Where the camera draws the laid-out block: the block's point (x, y), in world font units with
    /// y up and the anchor at (0, 0), lands at origin + x * right + y * up.
    struct Placement {
        Vector3 origin{0.0f};
        Vector3 right{1.0f, 0.0f, 0.0f};
        Vector3 up{0.0f, 1.0f, 0.0f};
        /// False when the camera cannot show it (a label behind the camera).
        bool visible = true;
    };
    /// The placement for the camera of a block spanning blockMin to blockMax (plate included).
    Placement PlaceFor(const Camera& camera, const Vector2& blockMin, const Vector2& blockMax) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Placement Turned(const Placement& held, const Camera& camera) const;
    Placement Labelled(const Camera& camera, const Vector2& blockMin, const Vector2& blockMax) const;
};

}  // namespace pelmora
