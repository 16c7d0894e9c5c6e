// Builds what a desktop player has beyond the pointer: the pause card (a dimmed full-screen card with the
// reason and "tap to resume") and the keyboard and controller controls.
#pragma once

namespace pelmora {

class DesktopContent {
  public:
    /// The persistent pause manager with its card (hidden) and the controls; call once the first scene
    /// is built, so the controls see a key after GameManager does.
    static void Build();
};

}  // namespace pelmora
