// The bands of the won panel's multiplier mini-game: which multiplier the needle reads where. The manager
// decides with them and the panel draws them, so what the player sees is what is paid.
#pragma once

#include <array>
#include <limits>

namespace pelmora {

/// A stretch of the needle's anchored x: above `from`, below `to` (or at it when `toIncluded`).
struct MultiplierBand {
    float from;
    float to;
    bool toIncluded;
    int multiplier;
};

inline constexpr float kNeedleUnbounded = std::numeric_limits<float>::infinity();

/// Left to right; a needle on no band (exactly 20 or 60) reads kMultiplierBetweenBands.
inline constexpr std::array<MultiplierBand, 5> kMultiplierBands = {{
    {-kNeedleUnbounded, -60.0f, true, 2},
    {-60.0f, -20.0f, true, 3},
    {-20.0f, 20.0f, false, 5},
    {20.0f, 60.0f, false, 3},
    {60.0f, kNeedleUnbounded, false, 2},
}};
inline constexpr int kMultiplierBetweenBands = 2;

/// The multiplier the needle reads at anchored x `needleX`.
constexpr int MultiplierOfBands(float needleX) {
    for (const MultiplierBand& band : kMultiplierBands) {
        const bool belowEnd = band.toIncluded ? needleX <= band.to : needleX < band.to;
        if (needleX > band.from && belowEnd) return band.multiplier;
    }
    return kMultiplierBetweenBands;
}

}  // namespace pelmora
