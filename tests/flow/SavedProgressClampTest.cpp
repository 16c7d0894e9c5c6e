// A player file with a level below 1 or negative coins (damaged, hand-edited) plays from sane values.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pelmora {
namespace {

// Writes an encoded player file into a new scene folder for each case, starts the game to the menu
// and reads the loaded values from GameManager. A value already in range must come through
// unchanged: 40 coins stay 40 while the level beside them rises from -3 to 1.
TEST(SavedProgress, ALevelBelowOneOrNegativeCoinsAreRaisedWithAWarning) {
    struct Case {
        int32_t coins, level;
        int expectedCoins, expectedLevel;
    };
    for (const Case c : {Case{-5, 0, 0, 1}, Case{40, -3, 40, 1}, Case{-2147483647 - 1, 4, 0, 4}}) {
        GameTestScene scene;
        std::vector<uint8_t> bytes;
        EncodePlayerData({c.coins, c.level, {}}, bytes);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before StartToMenu loads the file.
        std::ofstream(scene.folder / "save2.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        LogCapture log;
        scene.StartToMenu();
        EXPECT_EQ(GameManager::Instance->coins, c.expectedCoins) << c.coins;
        EXPECT_EQ(GameManager::Instance->level, c.expectedLevel) << c.level;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "The player file holds")) << c.coins << " " << c.level;
    }
}

}  // namespace
}  // namespace pelmora
