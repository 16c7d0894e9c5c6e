// The most a level may hold, applied where the game builds it from its records.
#include "content/GameTestScene.h"
#include "gameend/GameEndManager.h"
#include "levels/LevelLimits.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

// A remote level list can ask for any zone count; a road of 100,000 zones took over a minute to build.
TEST(LevelLimits, AGameEndOfMoreZonesThanTheMostIsBuiltWithTheMostAndSaysSo) {
    GameTestScene scene;
    const std::string level = R"({"gameObjects":[{"objectName":"GameEndRoad","posZ":100,"integerData":50,)"
                              R"("gameEndMultiplierCount":100000}]})";
    LogCapture logs;
    scene.StartToMenu({{"Levels_1_3", R"({"LevelBuilddataList":[)" + level + "]}"}});
    GameEndManager* road = scene.engine.FindObjectOfType<GameEndManager>();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->gameEndMultiplierCount, LevelLimits::kMaxGameEndZones);
    ASSERT_TRUE(road->gameEndRoadStart);
    EXPECT_EQ(road->gameEndRoadStart->transform().childCount(), LevelLimits::kMaxGameEndZones);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "gameEndMultiplierCount 100000 is over the most of 100"));
}

}  // namespace
}  // namespace pelmora
