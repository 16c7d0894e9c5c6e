// The root of a screen-space interface: maps the 1080 x 1920 reference screen onto the window.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"

namespace pelmora {

class RectTransform;

/// A screen-space canvas. Its rectangle covers the window; elements below it are laid out in reference
/// units, scaled by scaleFactor() to window pixels. With MatchWidthOrHeight the scale blends matching the
/// width and matching the height in log space (matchWidthOrHeight 0: width, 1: height, 0.5: halfway), as
/// common canvas scalers do. With Expand it matches whichever side keeps the whole reference rectangle on
/// screen (the width on windows narrower than the reference, the height on wider ones), so a layout made
/// for the reference fits any window, portrait or landscape, and the spare room goes to the anchors.
/// Canvases draw in ascending sortOrder (equal orders: the one enabled first is behind). Place a canvas at
/// the root of the scene, or under objects that are neither moved nor scaled.
class Canvas : public Component {
  public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    /// Window pixels per reference unit for a window of the given size.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    /// The scale of the last layout (window pixels per reference unit).
    float scaleFactor() const { return scaleFactor_; }
    /// Sizes the canvas rectangle to the window and places it (done by the interface system each frame).
    void ApplyScreen(int screenWidth, int screenHeight);
    RectTransform* rectTransform() const { return rect_.Get(); }
    /// True when no canvas sits above this one; a canvas inside another is laid out and drawn as part
    /// of the outer one.
    bool isRootCanvas() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// What the scale is computed from; the same inputs give the same scale, so it is worked out once.
    struct ScaleInputs {
        int screenWidth = 0;
        int screenHeight = 0;
        Vector2 referenceResolution{0.0f};
        ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
        float matchWidthOrHeight = 0.0f;
        bool operator==(const ScaleInputs&) const = default;
    };
    float ScaleFactorOfScreen(int screenWidth, int screenHeight);

    Ref<RectTransform> rect_;
    float scaleFactor_ = 1.0f;
    bool scaleKnown_ = false;
    ScaleInputs scaleInputs_;
    // The screen the canvas was last fitted to, and its transform's world version just after.
    struct Fit {
        int screenWidth = 0;
        int screenHeight = 0;
        float scale = 0.0f;
        bool operator==(const Fit&) const = default;
    };
    Fit fitted_;
    unsigned fittedVersion_ = 0;
};

}  // namespace pelmora
