// The game's interface: canvas, heads-up texts, the five panels, the curtain, the flying dollar and the
// panel tweens, configured onto the UIManager.
#pragma once

namespace pelmora {

class Engine;
class UIManager;

class InterfaceContent {
public:
    /// Template name of one flying dollar.
    static constexpr const char* kDollarTemplate = "UiSpaceDollar";

    /// Registers the interface templates (the flying dollar).
    static void RegisterTemplates(Engine& engine);
    /// Builds the persistent interface object and returns its manager (inside the caller's build).
    static UIManager& Build(Engine& engine);
};

}  // namespace pelmora
