// Built-in level records parsed once per process and kept, so every scene load does not parse them again.
#pragma once

#include "levels/LevelData.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

/// Level text resources by path ("Levels/level0"), each parsed once for the bytes it holds: a later
/// load of unchanged bytes returns the kept record, changed bytes are parsed again.
class LevelDataCache {
  public:
    /// The record of the resource, or empty when it is missing or malformed (logged at every call,
    /// since nothing is kept for it).
    static std::optional<LevelData> Load(std::string_view path);
};

}  // namespace pelmora
