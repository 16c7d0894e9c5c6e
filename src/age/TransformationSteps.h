// How many transformation steps (eras) every girl type goes through, for every table, list and slider
// sized by them.
#pragma once

namespace pelmora {

/// Steps 0 to 11 of a transformation table.
inline constexpr int kTransformationStepCount = 12;
/// The final step: it sets the animation flag IsMaxEra.
inline constexpr int kLastTransformationStep = kTransformationStepCount - 1;
/// The wardrobe's and renders' stand-in for the last step while its final outfit is still locked.
inline constexpr int kLockedLastStep = kTransformationStepCount;

}  // namespace pelmora
