// Builds the pause card: a dimmed full-screen card over everything, with the reason and "tap to resume".
#pragma once

namespace pelmora {

class PauseManager;

class PauseCardContent {
  public:
    /// The persistent canvas with the pause manager and its card (hidden); call in the first scene.
    static PauseManager& Build();
};

}  // namespace pelmora
