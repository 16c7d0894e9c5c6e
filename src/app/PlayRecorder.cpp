#include "app/PlayRecorder.h"

#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "gameend/GameEndManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "run/PlayerManager.h"
#include "run/SplineRoadDecisionController.h"

#include <algorithm>

namespace pelmora {
namespace {

PlayerManager* Hub() {
    GameObject* movee = GameObject::FindWithTag(Tag::PLAYER);
    return movee ? movee->GetComponentInParent<PlayerManager>() : nullptr;
}

bool ForkPassed(Engine& engine) {
    const auto forks = engine.FindObjectsOfType<SplineRoadDecisionController>();
    return !forks.empty() &&
           std::all_of(forks.begin(), forks.end(), [](auto* fork) { return fork->isSplineSet; });
}

// The zones of the road she runs on, else of the first road built.
int ZoneCount(Engine& engine) {
    int zones = 0;
    for (GameEndManager* road : engine.FindObjectsOfType<GameEndManager>()) {
        if (road->playerManager) return road->gameEndMultiplierCount;
        if (zones == 0) zones = road->gameEndMultiplierCount;
    }
    return zones;
}

// Whether the road she entered still runs: false once its end is decided (year 0 or the last zone).
bool RoadRuns(Engine& engine) {
    for (GameEndManager* road : engine.FindObjectsOfType<GameEndManager>())
        if (road->playerManager) return road->gameEndStarted;
    return false;
}

nlohmann::json OrNull(const std::optional<int>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

PlayRecorder::PlayRecorder(const StateReport& state) : state_(state) {}

bool PlayRecorder::WriteTo(const std::string& path) {
    out_.open(path, std::ios::trunc);
    return static_cast<bool>(out_);
}

void PlayRecorder::FrameEnded(Engine& engine) {
    GameManager* game = GameManager::Instance;
    PlayerManager* hub = Hub();
    if (!game || !hub || !hub->levelStarted()) {
        // Between runs: the next start (a new level or a retry) is a new play.
        started_ = over_ = false;
        return;
    }
    const double now = engine.time().unscaledSeconds();
    if (!started_) {
        started_ = true;
        startedAt_ = now;
        roadAt_.reset();
        roadEndAt_.reset();
        forkYear_.reset();
        roadYear_.reset();
    }
    if (over_) return;
    if (!forkYear_ && ForkPassed(engine)) forkYear_ = state_.Collect()["year"].get<int>();
    if (!roadYear_ && hub->isGameEnd) {
        roadYear_ = state_.Collect()["year"].get<int>();
        roadAt_ = now;
    }
    // The last zone ends the road a closing scene before the level is won: the climb ends there.
    if (roadAt_ && !roadEndAt_ && !RoadRuns(engine)) roadEndAt_ = now;
    if (game->gameOver) Decide(engine, now);
}

void PlayRecorder::Decide(Engine& engine, double now) {
    over_ = true;
    ++decided_;
    if (!out_.is_open()) return;
    const nlohmann::json state = state_.Collect();
    // Only a loss opens the lose panel, in the very call that decides it.
    const nlohmann::json& panels = state["openPanels"];
    const bool won = std::find(panels.begin(), panels.end(), "GameLose") == panels.end();
    int claimed = 0;
    for (const nlohmann::json& pack : state["packs"]) claimed += pack["claimed"].get<bool>() ? 1 : 0;
    const nlohmann::json record = {
        {"level", state["level"]},
        {"girlType", state["girlType"]},
        {"yearAtFork", OrNull(forkYear_)},
        {"yearAtGameEnd", OrNull(roadYear_)},
        {"yearAtEnd", state["year"]},
        {"zone", roadAt_ ? state["currentMultiplier"] : nlohmann::json(0)},
        {"zones", ZoneCount(engine)},
        {"menHit", state["menHit"]},
        {"dollars", state["accumulatedCoin"]},
        {"multipliedCoins", state["multipliedCoins"]},
        {"won", won},
        {"seconds", now - startedAt_},
        {"roadSeconds", roadAt_ ? roadEndAt_.value_or(now) - *roadAt_ : 0.0},
        {"coins", state["coins"]},
        {"upgrades", state["upgrades"]},
        {"packsClaimed", claimed},
        {"time", now},
    };
    out_ << record.dump() << "\n";
    out_.flush();
}

}  // namespace pelmora
