// Builds the current level when the game scene is created: picks its record and places every object twice.
#pragma once

#include "levels/BuiltInLevels.h"
#include "levels/LevelData.h"
#include "platform/core/Component.h"

#include <optional>
#include <string>

namespace pelmora {

class GameObject;
class Transform;

/// Lives in the game scene, so every scene load builds the level afresh. Records come from the remote
/// setting "Levels_1_3" or, when that is absent, from the resources "Levels/level0", "Levels/level1", ...
class LevelManager : public Component {
  public:
    Transform* leftDecisionGate = nullptr;   ///< Anchor of the left road (scene node).
    Transform* rightDecisionGate = nullptr;  ///< Anchor of the right road (scene node).
    NameToGo GODict;                         ///< Template names by record name.
    int originalMaxLevel =
        kBuiltInLevelCount;              ///< Built-in record count; the remote list's length once read.
    int kissableDudeCounter = 0;         ///< Name of the next placed man.
    Transform* m_LevelParent = nullptr;  ///< The manager's own node.
    int repeatingLevelStartPoint = 4;    ///< First record replayed after the end of the list.
    pelmora::Levels Levels;              ///< The level list.

    /// The prefs key of the comma-separated list shortened at every level advance.
    static constexpr std::string_view REPEATING_LEVELS = "REPEATING_LEVELS";

    /// Builds the level for a level number (from 1); called once, at creation.
    void LoadLevel(int level);
    /// Fills Levels from the remote setting, else from the built-in level resources.
    void GetLevelsFromRemoteConfig();
    /// The built-in record n ("Levels/level<n>"); empty (logged) when missing or malformed.
    std::optional<LevelData> GetLevelData(int n);
    /// Destroys every direct child of the manager's node (at the end of the frame).
    void ClearLevelArtifacts();
    /// Places every valid record whose template is known, once on each road, in list order; a bad record
    /// is logged with its level and index and skipped. Returns the number of records placed.
    int CreateLevelObjects(const std::vector<LevelObjectData>& gameObjects);
    /// Places one copy of a template on one road and configures its component; returns the copy.
    GameObject* CreateObject(const std::string& objectToCreate, const LevelObjectData& levelObjectData,
                             Transform& decisionGate);
    /// On a level advance: drops the first entry of the "REPEATING_LEVELS" list.
    void AdvanceLevel();

    /// The list index of the record for a level number, or -1 for an empty list. Past originalMaxLevel
    /// the tail from repeatingStart loops; a start outside the list loops the whole list (logged).
    static int SelectLevelIndex(int level, int count, int originalMaxLevel, int repeatingStart);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void LoadBuiltInLevels();
    /// How log lines name the level record at `index` of the current list.
    std::string LevelSource(int index) const;

    bool subscribed_ = false;
    bool fromRemote_ = false;
    std::string levelSource_ = "level";  ///< the record being built, for log lines
};

}  // namespace pelmora
