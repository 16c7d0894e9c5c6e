// A list of scene objects: one group of weapons shown together at a transformation step.
#pragma once

#include "platform/core/Object.h"

#include <vector>

namespace pelmora {

class GameObject;

struct ObjectList {
    std::vector<Ref<GameObject>> gameObjects;
};

}  // namespace pelmora
