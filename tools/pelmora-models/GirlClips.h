// The girl's clips on the shared skeleton: idle, run, dances, transformations, attacks and closing poses.
#pragma once

#include "Pose.h"

#include <vector>

namespace pelmora::models {

class GirlClips {
  public:
    static std::vector<Clip> All();
    /// Attack clips last this long; the blow lands at half of it.
    static constexpr float kAttackSeconds = 0.8f;
};

}  // namespace pelmora::models
