// The game's interface: canvas, heads-up texts, the five panels, the curtain, the flying dollar, the
// panel tweens configured onto the UIManager, and the game scene's year bar.
#pragma once

namespace pelmora {

class Engine;
class StateReport;
class TimeCanvasManager;
class UIManager;

class InterfaceContent {
  public:
    /// Template name of one flying dollar.
    static constexpr const char* kDollarTemplate = "UiSpaceDollar";
    /// Tween id of the year bar's bump.
    static constexpr const char* kYearBarBumpId = "TimeCanvasBump";

    /// Registers the interface templates (the flying dollar).
    static void RegisterTemplates(Engine& engine);
    /// Builds the persistent interface object and returns its manager (inside the caller's build).
    static UIManager& Build(Engine& engine);
    /// Builds the game scene's year bar on its own canvas, closed, with its open, close and bump tweens,
    /// and returns its manager (tables and transformations are wired by the caller).
    static TimeCanvasManager& BuildTimeCanvas(Engine& engine);
    /// Adds "timeCanvasFill" (the year bar's fill, 0 to 1; 0 without a bar), "packs" (per pack: name,
    /// progress, steps, unlocked, claimed) and "upgrades" (year and income levels) to the state file.
    static void AddStateFields(StateReport& report);
};

}  // namespace pelmora
