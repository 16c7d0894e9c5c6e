// The run's scene data: the player (root, movee, the girl's model, year text), the follow camera and the
// state fields of the run; what a game editor would hold for the game scene's player and cameras.
#pragma once

#include "platform/math/MathTypes.h"

namespace pelmora {

class Engine;
class GameObject;
class PlayerManager;
class StateReport;
class VirtualCamera;

/// Tuned values of the run, chosen so that steering feels right in a 540 x 960 window.
struct RunnerLook {
    float playerSpeed = 9.0f;  // world units per second forward
    float leftLimit = -2.0f;   // movee local x; the road is 5 wide with the girl 0.7 wide
    float rightLimit = 2.0f;
    Vector3 followOffset{0.0f, 6.0f, -7.5f};
    Vector3 followDamping{0.0f, 0.4f, 0.0f};  // forward follows exactly, height eases on climbs
    float cameraPitch = 24.0f;                // degrees down
    float fieldOfView = 60.0f;
    int followPriority = 10;  // below the game-end cameras' 50
    float gateProbeRadius = 0.45f;
    int startYear = 18;
    float maxRotation = 20.0f;  // degrees of the girl's lean into a drag
};

/// The parts of the player that other scene builders wire to (the fork, the level, the game end).
struct RunnerPlayer {
    GameObject* root = nullptr;
    GameObject* movee = nullptr;
    PlayerManager* playerManager = nullptr;
    VirtualCamera* playerFollowCam = nullptr;
};

class RunnerContent {
  public:
    /// Builds the player root with its runner, touch input and hub, the movee with the girl's animated model
    /// and her year text, and the follow camera pinned at x = 0. Call inside the game scene's build.
    static RunnerPlayer BuildPlayer(Engine& engine, const RunnerLook& look = {});
    /// Builds the main camera (the rig's brain), the sky and the light.
    static void BuildView(Engine& engine);
    /// Adds "year", "playerX" (the movee's local x), "girlType" (member name), "isGameEnd" and "playerZ"
    /// (the root's world z) to the state file.
    static void AddStateFields(StateReport& report);
};

}  // namespace pelmora
