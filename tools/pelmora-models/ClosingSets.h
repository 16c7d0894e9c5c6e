// The closing scenes at the top of the game-end road: one staged set per girl type, the door every set
// opens, the groom of the bride's set and the game-end clothes shown at the changing point.
#pragma once

#include <filesystem>

namespace pelmora::models {

class ClosingSets {
  public:
    /// Writes GameEnd/<Type>Set.glb and GameEnd/<Type>Cloth.glb for the eight types, Door.glb and
    /// Groom.glb into `dir`.
    static bool WriteAll(const std::filesystem::path& dir);
};

}  // namespace pelmora::models
