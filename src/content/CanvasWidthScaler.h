// Stretches an interface element along x so that a fixed number of its local units spans the canvas.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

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
};

}  // namespace pelmora
