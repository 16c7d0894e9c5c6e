// Scene data of the transformations: the outfit assets of every girl type, the outfit loader, the weapons
// per step, and the transformation component on the girl.
#pragma once

namespace pelmora {

class Engine;
class GameObject;
class StateReport;
class TransformationManager;

class TransformationContent {
  public:
    /// Template name of the outfit loader.
    static constexpr const char* kOutfitLoader = "CharacterAddressable";

    /// Registers the outfit of each girl type (Models/Outfits/<Type>) with the registry and the loader
    /// template. Call once at install.
    static void Register(Engine& engine);
    /// What each outfit instance gets besides its file: a BoneSetter on every skinned mesh, first bound to
    /// the skeleton copy the file carries, so the outfit stands on its own until it is bound to the girl.
    static void PrepareOutfit(GameObject& outfit);
    /// Hangs each step mesh the outfit file keeps at its root ("<Type>Step<N>") under its step node
    /// ("<Type>Outfit"/"Step<N>"), so showing a step shows its mesh; a file with the meshes already on
    /// the step nodes is left as it is.
    static void GatherSteps(GameObject& outfit);
    /// Puts the remote threshold helper and the transformation component on the movee (with the run's
    /// two transformation tables, shared with every other reader of the thresholds), finds the girl's Hips
    /// and hand grips below it and hangs the weapons of every step there, hidden. The scene's environment
    /// look, when it is already built, is wired in too.
    static TransformationManager& Build(GameObject& movee);
    /// Adds "transformationIndex" (the girl's transformation step) to the state file.
    static void AddStateFields(StateReport& report);
};

}  // namespace pelmora
