// The game-end road in the real game: a run that reaches it climbs the zones, stops where her years run
// out or plays her closing scene at the last zone, and wins once with the run's dollars times the
// zone's factor; the state file reports the road.
#include "GameTestScene.h"

#include "age/YearManager.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "gameend/GameEndClothesManager.h"
#include "platform/camera/VirtualCamera.h"
#include "run/PlayerManager.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

constexpr int kDollars = 45;

// One level: a short road to a game end of six zones whose obstacles take nothing off.
nlohmann::json ShortLevel() {
    const std::string level = R"({"LevelBuilddataList":[{"gameObjects":[
        {"objectName":"Road","posZ":5},{"objectName":"Road","posZ":15},
        {"objectName":"GameEndRoad","posZ":12,"integerData":1,"gameEndMultiplierCount":6}]}]})";
    return {{"Levels_1_3", level}};
}

struct Ending {
    int yearsAtTheEntry;
    int multiplier;
    double wonWithin;   // seconds after the entry
    bool closingScene;  // reached the last zone
};

class GameEndRun : public ::testing::TestWithParam<Ending> {
  protected:
    // Starts the level with a tap and steps until she is on the game-end road.
    bool RunToTheGameEnd(int years) {
        scene.StartToMenu(ShortLevel());
        scene.Tap({270.0f, 300.0f});
        hub = GameObject::FindWithTag(Tag::PLAYER)->GetComponentInParent<PlayerManager>();
        for (int frame = 0; frame < 20 * 60 && !hub->isGameEnd; ++frame) {
            // The years and the dollars a run would bring to the end.
            hub->yearManager->SetYear(years);
            GameManager::Instance->accumulatedCoin = kDollars;
            scene.Step();
        }
        return hub->isGameEnd;
    }
    double SecondsToWin(double limit) {
        for (int frame = 0; frame <= limit * 60; ++frame) {
            if (GameManager::Instance->gameOver) return frame / 60.0;
            scene.Step();
        }
        return -1.0;
    }

    int LevelCompleteReports() const {
        int count = 0;
        for (const auto& r : OutsideServices::Events().captured()) count += r["kind"] == "level_complete";
        return count;
    }

    GameTestScene scene;
    PlayerManager* hub = nullptr;
};

TEST_P(GameEndRun, WinsOnceAtTheZoneReachedWithTheDollarsMultiplied) {
    const Ending e = GetParam();
    ASSERT_TRUE(RunToTheGameEnd(e.yearsAtTheEntry));
    EXPECT_EQ(hub->gameEndFollowCam->priority(), 50);
    EXPECT_EQ(scene.report.Collect()["gameEndStarted"], true);
    const std::string type = scene.report.Collect()["girlType"];
    const double seconds = SecondsToWin(e.wonWithin);
    EXPECT_GE(seconds, 0.0) << "not won within " << e.wonWithin << " s";
    scene.StepSeconds(1.0);
    const nlohmann::json state = scene.report.Collect();
    EXPECT_EQ(state["gameOver"], true);
    EXPECT_EQ(state["gameEndStarted"], false);
    EXPECT_EQ(state["currentMultiplier"], e.multiplier);
    EXPECT_EQ(state["multipliedCoins"], e.multiplier * kDollars);
    EXPECT_EQ(state["openPanels"], nlohmann::json::array({"GameWin"}));
    EXPECT_EQ(LevelCompleteReports(), 1);
    EXPECT_GT(hub->transform().position().y, 0.1f) << "she climbed with the road";
    // Stopped on the road, the fixed camera takes over; at the last zone her closing scene plays and
    // puts on her game-end clothes for the first time.
    EXPECT_EQ(hub->gameEndCam->priority() == 100, !e.closingScene);
    const nlohmann::json unlocked = e.closingScene ? nlohmann::json::array({type}) : nlohmann::json::array();
    EXPECT_EQ(state["clothesUnlocked"], unlocked);
}

INSTANTIATE_TEST_SUITE_P(Years, GameEndRun,
                         ::testing::Values(Ending{200, 3, 3.0, false},  // 3.3 units of drain
                                           Ending{5000, 6, 12.0, true}));

TEST(GameEndContent, TheStateListsTheGirlTypesWhoseGameEndClothesAreUnlocked) {
    GameTestScene scene;
    scene.StartToMenu();
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Witch, true);
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Princess, true);
    const nlohmann::json state = scene.report.Collect();
    EXPECT_EQ(state["clothesUnlocked"], nlohmann::json::array({"Princess", "Witch"}));
    EXPECT_EQ(state["currentMultiplier"], 1);
    EXPECT_EQ(state["gameEndStarted"], false);
}

}  // namespace
}  // namespace pelmora
