// The game scene "Dev": for now a road to stand on, the player root and a camera.
#pragma once

namespace pelmora {

class Engine;
struct RoadMaterials;

class DevScene {
  public:
    static constexpr const char* kName = "Dev";
    /// Builds the level objects into the current scene (inside the scene load's build); roads are the
    /// materials the road templates share, which the environment look recolours.
    static void Build(Engine& engine, const RoadMaterials& roads);
};

}  // namespace pelmora
