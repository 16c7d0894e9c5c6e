// Installs the game into an engine: outside services, scenes, templates and state fields, then loads the
// first scene.
#pragma once

namespace pelmora {

class Engine;
class StateReport;
struct GameOptions;

class GameContent {
  public:
    /// Registers everything the game needs and loads the first scene. The persistent data folder must be
    /// set; the remote settings file and events file come from the options (or the data folder).
    static void Install(Engine& engine, StateReport& report, const GameOptions& options);
};

}  // namespace pelmora
