// The game scene "Dev": for now a road to stand on, the player root and a camera.
#pragma once

namespace pelmora {

class Engine;

class DevScene {
public:
    static constexpr const char* kName = "Dev";
    /// Builds the level objects into the current scene (inside the scene load's build).
    static void Build(Engine& engine);
};

}  // namespace pelmora
