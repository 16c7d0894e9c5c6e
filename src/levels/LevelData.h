// A level (its placed objects in order), the list of all levels, and the template dictionary by name.
#pragma once

#include "levels/LevelObjectData.h"
#include "platform/storage/JsonRecords.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pelmora {

/// One level: the objects in placement order. A built-in level resource holds one of these.
struct LevelData {
    std::vector<LevelObjectData> gameObjects;
};
PELMORA_JSON_RECORD(LevelData, gameObjects);

/// Every level in order, as the remote setting holds them. A new list is empty.
struct Levels {
    std::vector<LevelData> LevelBuilddataList;
};
PELMORA_JSON_RECORD(Levels, LevelBuilddataList);

/// From a record's template key to the name of the engine template it copies; filled in the scene.
using NameToGo = std::map<std::string, std::string, std::less<>>;

}  // namespace pelmora
