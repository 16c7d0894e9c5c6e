// Installs the game into an engine: its scenes, templates and state fields, then loads the first scene.
#pragma once

namespace pelmora {

class Engine;
class StateReport;

class GameContent {
public:
    /// Registers everything the game needs and loads the first scene.
    static void Install(Engine& engine, StateReport& report);
};

}  // namespace pelmora
