// A greybox stand-in for the first scene's look: road, girl, a gate pair, men, sky, camera and light.
#pragma once

namespace pelmora {

class Engine;

class PreviewScene {
public:
    /// Builds the preview objects into the current scene of engine.
    static void Build(Engine& engine);
};

}  // namespace pelmora
