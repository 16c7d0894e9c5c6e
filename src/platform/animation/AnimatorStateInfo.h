// What an animator reports about the state playing on one layer.
#pragma once

#include <string_view>

namespace pelmora {

/// A snapshot; the name views the controller's data and lives as long as the controller.
struct AnimatorStateInfo {
    std::string_view name;
    /// Cycles played: 0..1 over the first pass, growing past 1 (looping states wrap their pose).
    float normalizedTime = 0.0f;
    /// Clip length in seconds at speed 1.
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace pelmora
