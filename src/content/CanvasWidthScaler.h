// Stretches an interface element along x so that a fixed number of its local units spans the canvas.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

class Canvas;

/// The curtain's moves are fixed distances in local units; under this holder they stay one screen width
/// however wide the window is, so the curtain rests off screen and covers all of it when closed.
class CanvasWidthScaler : public Component {
  public:
    /// Local units that make one canvas width.
    float unitsPerWidth = 540.0f;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Apply();
    /// One canvas width in its own units for the screen now; recomputed only when an input changed.
    float CanvasWidth(const Canvas& canvas);

    // The holder stays under one canvas for its life, so the canvas is looked up once.
    Ref<Canvas> canvas_;
    // What the kept width was computed from: the screen and the canvas's scaling settings.
    struct WidthKey {
        const Canvas* canvas = nullptr;
        int screenWidth = 0;
        int screenHeight = 0;
        Vector2 referenceResolution{0.0f};
        int screenMatchMode = 0;
        float matchWidthOrHeight = 0.0f;
        bool operator==(const WidthKey&) const = default;
    };
    WidthKey widthKey_;
    float canvasWidth_ = 0.0f;
};

}  // namespace pelmora
