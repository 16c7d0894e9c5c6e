// The game-end road as scene data: the road, zone and obstacle templates, the two game-end cameras and
// the height follower on the player, and the road's state fields.
#pragma once

#include "levels/LevelRecordNames.h"
#include "platform/math/MathTypes.h"

#include <string_view>

namespace pelmora {

class Engine;
class StateReport;
struct RunnerPlayer;

/// Tuned values of the game-end road. The drain (437 years a second) and the game-end speed (7 units a
/// second) give 60 years a unit, so a zone of 1.5 units costs 90 years.
struct GameEndLook {
    float zoneLength = 1.5f;  // forward, world units
    float zoneWidth = 4.9f;   // the runner's limits keep her centre within +-2
    float zoneStep = 0.15f;   // the climb from one zone to the next
    float zoneThickness = 0.4f;
    float maxObstacleMultiplier = 1.5f;
    int defaultMultiplierCount = 10;          // a record without its own count
    Color litColor{1.0f, 0.78f, 0.2f, 1.0f};  // gold
    float lightSeconds = 0.35f;
    float heightSmoothTime = 0.08f;
    Vector3 followOffset{0.0f, 5.0f, -6.5f};  // the game-end follow camera, a little closer and lower
    float followPitch = 30.0f;                // degrees down
    Vector3 wonOffset{0.0f, 2.4f, -4.5f};     // the camera she turns round to face once she has stopped
};

class GameEndContent {
  public:
    static constexpr std::string_view kGameEndRoad = LevelRecordNames::kGameEndRoad;
    static constexpr std::string_view kZone = "GameEndZone";
    static constexpr std::string_view kObstacle = "GameEndObstacle";

    /// Registers the road, zone and obstacle templates and the closing sets' assets.
    static void Register(Engine& engine, const GameEndLook& look = {});
    /// The player's share: the height follower on her root, the game-end follow camera and the fixed
    /// camera shown when the years run out, wired to her hub.
    static void AddToPlayer(const RunnerPlayer& player, const GameEndLook& look = {});
    /// Adds "currentMultiplier", "gameEndStarted" (of the road she entered, else of the first road) and
    /// "clothesUnlocked" (the girl types whose game-end clothes are unlocked) to the state file.
    static void AddStateFields(StateReport& report);
};

}  // namespace pelmora
