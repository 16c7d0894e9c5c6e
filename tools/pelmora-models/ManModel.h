// The man on the road: a suited greybox body, the in-love eyes and his clips.
#pragma once

#include "Pose.h"

#include <filesystem>
#include <vector>

namespace pelmora::models {

class ManModel {
  public:
    static std::vector<Clip> Clips();
    static bool Write(const std::filesystem::path& file);
};

}  // namespace pelmora::models
