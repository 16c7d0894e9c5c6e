// The girl's look: her girl type's outfit, the child of the current transformation step, and her weapons.
#pragma once

#include "age/ObjectList.h"
#include "age/TransformationData.h"
#include "flow/GirlType.h"
#include "levels/PooleableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace pelmora {

class CharMeshAddressableUtility;
class EnvironmentManager;
class GameObject;
class TransformationTable;
class YearData;

/// The step is the index of the last table entry whose year the girl has reached; it is evaluated after
/// every year change. A new girl type (or the same one again at a fork) loads her outfit model, whose
/// direct children are the meshes of the steps, in the background; the first outfit of a level is
/// waited for. An outfit that fails to load leaves the girl in her base look (first load) or in the
/// previous outfit (later loads).
class TransformationManager : public Component {
  public:
    std::shared_ptr<TransformationTable> transformationTable;
    std::shared_ptr<TransformationTable> gameEndUnlockedTable;
    TransformationData currentTransformationData;
    PooleableObject poofVfx = PooleableObject::CloudBurst;
    Ref<EnvironmentManager> environmentManager;
    Ref<GameObject> horizontalMovee;
    /// Outfit loaders are created under it.
    Ref<GameObject> charMeshParent;
    /// The hip bone of the girl's skeleton, onto which every outfit is bound.
    Ref<GameObject> charHip;
    /// The girl's own body, hidden while an outfit step (which carries its own body) is shown.
    Ref<GameObject> baseBody;
    /// Template name of the outfit loader (an object with a CharMeshAddressableUtility).
    std::string characterAddressableGo;
    Ref<GameObject> currentTransformation;
    std::vector<Ref<GameObject>> currentTransformations;
    /// The loader that holds the fork's preloaded outfits.
    Ref<GameObject> outfitPreloader;
    std::vector<ObjectList> warriorWeapons;
    std::vector<ObjectList> witchWeapons;
    std::vector<ObjectList> brideWeapons;
    std::vector<ObjectList> singerWeapons;
    std::vector<ObjectList> superHeroWeapons;
    bool firstTransformationDone = false;
    std::shared_ptr<YearData> yearData;
    /// The transformation step (0 to 11), read by the powers and the player hub.
    int currentTransformationIndex = 0;
    GirlType girlType = GirlType::Princess;

    /// Level start (the player hub calls it once): the step of the start year, the stored girl type and
    /// her outfit, waited for, without a puff.
    void Setup();
    /// Re-evaluates the step after a year change; true (with a puff and the new step shown) if it changed.
    bool OnYearChange();
    /// The same on the game-end road.
    bool OnYearChangeGameEnd();
    /// Switches the girl type (puff and weapons only when it differs) and reloads her outfit either way;
    /// stores the type for the next level. True if the type differs from the previous one.
    bool OnGirlTypeChange(GirlType newGirlType);
    /// Loads the outfits of the types a fork offers while the level is being built, so passing a door
    /// costs no file read in the middle of the run; they stay loaded until the next preload or the end
    /// of the level. Only where frames are drawn: a hitch is invisible headless, and balancing runs
    /// should not pay for the door not taken.
    void PreloadOutfits(std::initializer_list<GirlType> girlTypes);
    /// Evaluates the step from the year (setting currentTransformationIndex) and returns a copy of its
    /// entry; a default entry (year -1) when the year is below the first threshold.
    TransformationData GetTransformationData();
    /// Shows exactly the outfit child of the current step, then the weapons of the step.
    void ActivateNewMesh();
    /// The skinned step meshes ignore their nodes' scale, so the era's size (a newborn is small) is the
    /// step node's scale applied to the skeleton's parent, the whole character.
    void ApplyStepSize(const GameObject* step);
    void ChangeActiveWeapon();
    void DeactivateActiveWeapons(GirlType oldGirlType);
    /// A pooled puff 1 unit above the movee, riding along with her.
    void CreatePoofVfx();
    /// Loads the outfit of girlType through a new loader.
    void GirlTypeChange();
    /// Replaces the outfit with `model` and binds every mesh of it to the girl's skeleton.
    void OnGirlMeshCreated(GameObject* model);

  private:
    const TransformationTable* CurrentTable() const;
    std::vector<ObjectList>* WeaponsOf(GirlType type);
    CharMeshAddressableUtility* MakeLoader();
    void OnOutfitLoaded(GameObject* model);
};

}  // namespace pelmora
