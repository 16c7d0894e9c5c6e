// Scene data of the kissing powers: the heart templates and pools, and how far ahead the girl looks.
#pragma once

#include "levels/PooleableObject.h"

#include <vector>

namespace pelmora {

class Engine;
class GameObject;
class ObjectPooler;
class PlayerManager;

class HeartContent {
  public:
    /// Registers a template for every heart kind (Heart, BaddieHeart1..4).
    static void RegisterTemplates(Engine& engine);
    /// Gives the pooler a pool for every heart kind.
    static void AddPools(ObjectPooler& pooler);
    /// The heart kind of each transformation step 0..11 for the step-chosen kissing powers.
    static std::vector<PooleableObject> StepHearts();
    /// Configures the three kissing powers on the movee: search, heart spawn point and heart kinds.
    static void ConfigureKissing(GameObject& movee, PlayerManager& hub);
};

}  // namespace pelmora
