// The player's settings in the store: vibration, sound and the last girl type.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(PlayerSettings, TheFirstRunStoresVibrationOnAndLeavesSoundAbsent) {
    GameTestScene scene;
    scene.StartToMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("VibrationOn", -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));
    EXPECT_TRUE(GameManager::Instance->SoundOn());
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));
    EXPECT_FALSE(scene.engine.GetModule<Audio>().paused());
}

TEST(PlayerSettings, AStoredVibrationOffReachesTheHapticsAtTheFirstUpdate) {
    GameTestScene scene;
    PlayerPrefs::SetInt("VibrationOn", 0);
    scene.StartToMenu();
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_FALSE(GameManager::Instance->_vibrationOn);
}

TEST(PlayerSettings, TogglingWritesTheStoreAndSwitchesTheOutputs) {
    GameTestScene scene;
    scene.StartToMenu();
    GameManager& game = *GameManager::Instance;
    game.SetSoundOn(false);
    EXPECT_TRUE(scene.engine.GetModule<Audio>().paused());
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(game.SoundOn());
    game.SetSoundOn(true);
    EXPECT_FALSE(scene.engine.GetModule<Audio>().paused());
    game.SetVibrationOn(false);
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_FALSE(game.VibrationOn());
    EXPECT_EQ(game.LastGirlType(), GirlType::Princess);
    game.SetLastGirlType(GirlType::SuperHero);
    EXPECT_EQ(PlayerPrefs::GetInt("GirlType", -1), 5);
    EXPECT_EQ(game.LastGirlType(), GirlType::SuperHero);
}

}  // namespace
}  // namespace pelmora
