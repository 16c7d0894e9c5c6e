// The game-end road: builds the climbing multiplier zones and their obstacles, then runs the end.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace pelmora {

class Animator;
class GameEndEndReachManager;
class GameObject;
class Material;
class PlayerManager;
class Transform;

/// On the game-end road object; the level builder sets expectedOutcome and calls Setup. Once the player
/// hub reports the entry, every frame drains the years, reads the zone under the girl, checks for year 0
/// and poses the closing set's door. The level is decided once: at year 0 or at the last zone.
class GameEndManager : public Component {
  public:
    /// Zone colours, used in turn.
    std::vector<std::shared_ptr<Material>> gameEndRoadMaterials;
    /// The first material of every zone (the road's sides).
    std::shared_ptr<Material> roadSideSharedMaterial;
    /// Origin, axes and parent of the zones.
    Ref<GameObject> gameEndRoadStart;
    /// Origin, axes and parent of the obstacles.
    Ref<GameObject> gameEndObtsacleStart;
    /// Holds the closing scenes; moved to the top and the end of the road once it is built.
    Ref<GameObject> endGameScenes;
    float gameEndRoadOffset = 4.0f;      ///< forward distance between zones
    float gameEndVerticalOffset = 0.5f;  ///< height step between zones
    float gameEndObstacleOffset = 4.0f;  ///< forward distance between obstacle slots
    /// Template names of one zone and one obstacle gate.
    std::string gameEndRoad;
    std::string gameEndObstacle;
    int gameEndRoadMask = 0;  ///< layer mask of the zones
    int gameEndMultiplierCount = 10;
    /// The level record's number that scales the obstacles.
    int expectedOutcome = 100;
    float maxObstacleMultiplier = 1.5f;
    /// The door of the closing set; set by the closing scene once its set has loaded.
    Ref<Animator> doorAnimator;
    Ref<GameEndEndReachManager> gameEndEndReachManager;
    /// The girl's horizontal movee and the player hub, set at entry.
    Ref<GameObject> playerTransform;
    Ref<PlayerManager> playerManager;
    float firstMultiplier = 0.0f;
    float secondMultipler = 0.0f;
    /// Years drained per second; the remote "YearDecreasePerSecond_1_3" replaces it at start.
    int yearDecreasePerSecond = kDefaultYearDecreasePerSecond;
    /// The number of the zone under the girl.
    int currentMultiplier = 1;
    bool gameEndStarted = false;
    /// The drain's accumulator of fractional years.
    float currentYearDecreased = 0.0f;
    /// The door's open fraction (normalised time of its clip).
    float doorOpenLerp = 0.0f;

    /// Builds the road: N zones climbing away from gameEndRoadStart, obstacles on some of them.
    void Setup();
    /// Called once by the player hub when the girl enters the road.
    void OnPlayerEntered(PlayerManager& playerManager);
    /// Poses the door at the given open fraction (its clip held at that normalised time).
    void PoseDoor(float openFraction);
    /// An obstacle's deduction: the whole part of factor x expected, to the nearest multiple of 5.
    static int ObstacleAmount(float factor, int expected);

    static constexpr int kDefaultYearDecreasePerSecond = 437;

  protected:
    void Start() override;
    void Update() override;

  private:
    enum class ObstacleSide { None, Left, Right };

    void BuildZone(Transform& roadStart, int i);
    void PlaceScenes(const Transform& roadStart);
    /// Zone 0 and 1 draw the two factors; later zones pick one of them.
    float DrawFactor(int i);
    void BuildObstacle(int i, float factor);
    void Drain(PlayerManager& hub);
    void CheckRoad();
    void ReachLastZone();
    void StartClosingScene();
    void CheckYear(PlayerManager& hub);
    /// The end is decided at currentMultiplier: the road stops; the level's pay-out and its one report.
    void EndRoad();
    void OpenDoor();

    ObstacleSide obstacleSide_ = ObstacleSide::None;
    bool unnamedZoneLogged_ = false;
};

}  // namespace pelmora
