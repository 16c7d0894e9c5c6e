// The record names of the level files that carry rules of their own; the content's templates use them.
#pragma once

#include <string_view>

namespace pelmora {

/// The level format's vocabulary: a record's objectName (up to its first space) is one of these.
struct LevelRecordNames {
    static constexpr std::string_view kRoad = "Road";
    static constexpr std::string_view kMathGate = "MathGate";
    static constexpr std::string_view kDualMathGate = "DualMathGate";
    static constexpr std::string_view kMovingMathGate = "MovingMathGate";
    static constexpr std::string_view kKissableDude = "KissableDude";
    static constexpr std::string_view kGameEndRoad = "GameEndRoad";
};

}  // namespace pelmora
