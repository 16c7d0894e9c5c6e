// Scene data of the environment look: each girl type's sky and road colours, the blend time and the
// road decoration; what a game editor would hold for the level's world look.
#pragma once

#include "content/GateTemplates.h"

namespace pelmora {

class Engine;
class EnvironmentManager;

class EnvironmentContent {
  public:
    /// Seconds the sky and roads take to blend to a new girl type's look.
    static constexpr float kLerpTime = 1.2f;

    /// Builds the environment object of the game scene over the shared road materials: its manager with
    /// the eight skies and sixteen road colours, and the shimmer and sway of the road. Call inside the
    /// scene's build; the transformations wire to the returned manager.
    static EnvironmentManager& AddToDevScene(Engine& engine, const RoadMaterials& roads);
};

}  // namespace pelmora
