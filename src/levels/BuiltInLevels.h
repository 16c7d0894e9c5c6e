// How many level records ship with the game: the game loads "Levels/level0" up to the one before this
// count, and the level checker refuses a file outside them.
#pragma once

namespace pelmora {

/// Built-in level records, data/Levels/level0.json to level29.json.
inline constexpr int kBuiltInLevelCount = 30;

}  // namespace pelmora
