// A colour ramp over [0, 1] described by keys, for shimmering and fading decoration.
#pragma once

#include "platform/math/MathTypes.h"

#include <vector>

namespace pelmora {

/// Colour keys at times in [0, 1], blended linearly between neighbours; before the first key and after the
/// last the nearest key's colour holds. A gradient without keys is plain white.
class Gradient {
  public:
    struct ColorKey {
        Color color = Color::White();
        float time = 0.0f;
    };

    Gradient() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit Gradient(std::vector<ColorKey> keys);

    void SetKeys(std::vector<ColorKey> keys);
    /// The colour at time (clamped to the keys' range). Allocates nothing.
    Color Evaluate(float time) const;

  private:
    std::vector<ColorKey> keys_;
};

}  // namespace pelmora
