// The outfit files of the eight girl types: twelve step meshes each, newborn to the last outfit.
#pragma once

#include <filesystem>

namespace pelmora::models {

class Outfits {
  public:
    static constexpr int kSteps = 12;
    /// The character's size at a step (1 for an adult); written as the step node's scale.
    static float StepScale(int step);
    /// Writes every type as <dir>/<Type>.glb; false on the first file that cannot be written.
    static bool WriteAll(const std::filesystem::path& dir);
};

}  // namespace pelmora::models
