// Which multiplier zone a run reaches on a level's game-end road, from its years at the entry.
#include "GameEndReach.h"

#include "age/YearDrain.h"
#include "content/GateTemplates.h"
#include "gameend/GameEndManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "run/MathGateController.h"
#include "services/RemoteConfigManager.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// Simulates a run up a game-end road until its years are used up or the last zone is reached.
// Reach has BuildObstacles create the road from its template in a private engine and reduce its
// obstacles to a list of amounts, one slot per zone. ZoneReached then works on plain numbers, with
// no obstacles for the best year and the full list for the worst. The constructor registers the
// templates that BuildObstacles needs.
constexpr float kFrame = 1.0f / 60.0f;
// The road check's sphere (radius 0.5) touches the next, higher zone this far before it begins.
constexpr float kZoneLead = 0.5f;
// The gate probe (radius 0.45) meets an obstacle's shape (0.3 deep) this far before its centre.
constexpr float kObstacleLead = 0.6f;

}  // namespace

GameEndReach::GameEndReach(const GameEndLook& look) : look_(look), engine_(std::make_unique<Engine>()) {
    GateTemplates::Register(*engine_);
    GameEndContent::Register(*engine_, look_);
}

GameEndReach::~GameEndReach() {
    engine_->Shutdown();
}

std::vector<int> GameEndReach::BuildObstacles(const LevelObjectData& gameEnd, int& count) const {
    GameObject* copy =
        engine_->templates().Instantiate(GameEndContent::kGameEndRoad, Vector3(0.0f), Quat::Identity());
    auto* road = copy ? copy->GetComponent<GameEndManager>() : nullptr;
    if (!road) return {};
    // The record's values go in before Setup, and the count is read back after it. A count of 0 in
    // the record keeps the template's own.
    road->expectedOutcome = gameEnd.integerData;
    if (gameEnd.gameEndMultiplierCount != 0) road->gameEndMultiplierCount = gameEnd.gameEndMultiplierCount;
    road->Setup();
    count = road->gameEndMultiplierCount;
    std::vector<int> amounts(static_cast<std::size_t>(count), 0);
    Transform& start = road->gameEndObtsacleStart->transform();
    for (int c = 0; c < start.childCount(); ++c) {
        Transform& obstacle = *start.GetChild(c);
        // An obstacle two zone lengths along goes into slot 2, and rounding absorbs small float
        // errors in its position.
        const auto zone =
            static_cast<std::size_t>(std::lround(obstacle.localPosition().z / look_.zoneLength));
        auto* gate = obstacle.gameObject().GetComponentInChildren<MathGateController>();
        if (gate && zone < amounts.size()) amounts[zone] = gate->mathGateData->amount;
    }
    engine_->Destroy(*copy);
    return amounts;
}

ZoneReach GameEndReach::Reach(const LevelObjectData& gameEnd, int bestYear, int worstYear) const {
    ZoneReach reach;
    const std::vector<int> obstacles = BuildObstacles(gameEnd, reach.count);
    reach.best = ZoneReached(bestYear, reach.count, {}, look_.zoneLength);
    reach.worst = ZoneReached(worstYear, reach.count, obstacles, look_.zoneLength);
    return reach;
}

int GameEndReach::ZoneReached(int year, int count, const std::vector<int>& obstacles, float zoneLength) {
    const float speed = RemoteConfigManager::kDefaultGameEndMoveSpeed;
    float along = 0.0f, drained = 0.0f;
    std::size_t next = 0;  // the next obstacle slot ahead
    while (true) {
        along += speed * kFrame;
        // With zones of 10 units, slot 0 is met at 5 - 0.6 = 4.4 units. The loop takes every slot
        // passed in this frame, and next only moves forward, so no amount is deducted twice.
        for (; next < obstacles.size() &&
               along >= (static_cast<float>(next) + 0.5f) * zoneLength - kObstacleLead;
             ++next)
            year = std::max(0, year - obstacles[next]);
        year = std::max(
            0, year - YearDrain::Drain(drained, kFrame, GameEndManager::kDefaultYearDecreasePerSecond));
        // With zones of 10 units, 9.4 units along is still zone 1, while 9.5 already counts as
        // zone 2.
        const int zone = std::min(count, static_cast<int>((along + kZoneLead) / zoneLength) + 1);
        if (zone == count || year == 0) return zone;
    }
}

}  // namespace pelmora
