// The girl: the shared skeleton with its grip markers, her base body and all her clips.
#pragma once

#include <filesystem>

namespace pelmora::models {

class GirlModel {
  public:
    static bool Write(const std::filesystem::path& file);
};

}  // namespace pelmora::models
