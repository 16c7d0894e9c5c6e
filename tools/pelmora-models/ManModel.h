// The man on the road: a suited greybox body, the in-love eyes and his clips.
#pragma once

#include "MeshBuilder.h"
#include "Pose.h"

#include <filesystem>
#include <vector>

namespace pelmora::models {

class ManModel {
  public:
    static std::vector<Clip> Clips();
    /// His skinned body in a suit of `suit` with a `tie` on the shirt (the groom wears his own).
    static MeshBuilder Body(const Paint& suit, const Paint& tie);
    static bool Write(const std::filesystem::path& file);
};

}  // namespace pelmora::models
