// The player's settings in the store: vibration, sound and the last girl type.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/LogCapture.h"
#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(PlayerSettings, TheFirstRunStoresVibrationOnAndLeavesSoundAbsent) {
    GameTestScene scene;
    scene.StartToMenu();
    EXPECT_EQ(KeyValueStore::GetInt("VibrationOn", -1), 1);
    EXPECT_FALSE(KeyValueStore::HasKey("SoundOn"));
    EXPECT_TRUE(GameManager::Instance->SoundOn());
    EXPECT_FALSE(KeyValueStore::HasKey("SoundOn"));
    EXPECT_FALSE(scene.engine.GetModule<Audio>().paused());
}

TEST(PlayerSettings, AStoredVibrationOffReachesTheHapticsAtTheFirstUpdate) {
    GameTestScene scene;
    KeyValueStore::SetInt("VibrationOn", 0);
    scene.StartToMenu();
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_FALSE(GameManager::Instance->_vibrationOn);
}

struct StoredSettings {
    int vibrationOn;
    int soundOn;
};

class PlayerSettingsAtStart : public ::testing::TestWithParam<StoredSettings> {};

TEST_P(PlayerSettingsAtStart, BothStoredSettingsReachTheOutputsBeforeTheFirstLevelPlays) {
    GameTestScene scene;
    KeyValueStore::SetInt("VibrationOn", GetParam().vibrationOn);
    KeyValueStore::SetInt("SoundOn", GetParam().soundOn);
    scene.StartToMenu();
    EXPECT_EQ(Haptics::enabled(), GetParam().vibrationOn == 1);
    EXPECT_EQ(scene.engine.GetModule<Audio>().paused(), GetParam().soundOn == 0);
    EXPECT_EQ(GameManager::Instance->_soundOn, GetParam().soundOn == 1);
    EXPECT_EQ(KeyValueStore::GetInt("SoundOn", -1), GetParam().soundOn);  // applying stores nothing new
}

// All four on/off pairs: {1, 0} and {0, 1} would fail if the two settings were swapped, which the
// equal pairs cannot show.
INSTANTIATE_TEST_SUITE_P(Stored, PlayerSettingsAtStart,
                         ::testing::Values(StoredSettings{0, 0}, StoredSettings{1, 0}, StoredSettings{0, 1},
                                           StoredSettings{1, 1}));

TEST(PlayerSettings, TogglingWritesTheStoreAndSwitchesTheOutputs) {
    GameTestScene scene;
    scene.StartToMenu();
    GameManager& game = *GameManager::Instance;
    game.SetSoundOn(false);
    EXPECT_TRUE(scene.engine.GetModule<Audio>().paused());
    EXPECT_EQ(KeyValueStore::GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(game.SoundOn());
    game.SetSoundOn(true);
    EXPECT_FALSE(scene.engine.GetModule<Audio>().paused());
    game.SetVibrationOn(false);
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_FALSE(game.VibrationOn());
    EXPECT_EQ(game.LastGirlType(), GirlType::Princess);
    game.SetLastGirlType(GirlType::SuperHero);
    EXPECT_EQ(KeyValueStore::GetInt("GirlType", -1), 5);
    EXPECT_EQ(game.LastGirlType(), GirlType::SuperHero);

    for (const int stored : {-1, 99}) {
        KeyValueStore::SetInt("GirlType", stored);
        LogCapture logs;
        EXPECT_EQ(game.LastGirlType(), GirlType::Princess) << stored;
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, "which is no girl type")) << stored;
    }
}

}  // namespace
}  // namespace pelmora
