// The first scene: every persistent manager, created in the order the game relies on.
#pragma once

namespace pelmora {

class Engine;

class FirstScene {
public:
    static constexpr const char* kName = "Init";
    /// Builds the managers into the current scene (inside the scene load's build).
    static void Build(Engine& engine);
};

}  // namespace pelmora
