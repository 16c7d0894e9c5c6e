// The weapons the girl holds: static models, the grip at the origin, pointing along +z.
#pragma once

#include <filesystem>

namespace pelmora::models {

class Weapons {
  public:
    /// Writes every weapon as <dir>/<Name>.glb; false on the first file that cannot be written.
    static bool WriteAll(const std::filesystem::path& dir);
};

}  // namespace pelmora::models
