// Vibration presets behind the vibration setting, the sound cues and the device's graphics budget, in
// the real game.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "flow/HapticManager.h"
#include "flow/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Time.h"
#include "platform/haptics/HapticDesktopBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// The game is started and the record of played presets is then cleared, so a test sees only what
// it triggers itself.
class FeedbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.StartToMenu();
        played().Clear();
    }
    // The cast is unchecked: it holds only while the engine's haptics run on the desktop backend,
    // which records presets instead of shaking a device.
    HapticDesktopBackend& played() {
        return static_cast<HapticDesktopBackend&>(scene.engine.GetModule<Haptics>().backend());
    }
    GameTestScene scene;
};

constexpr HapticPreset kPresets[] = {HapticPreset::Selection, HapticPreset::Warning,
                                     HapticPreset::LightImpact, HapticPreset::SoftImpact};

TEST_F(FeedbackTest, EveryPresetIsFeltOnlyWhileVibrationIsOn) {
    for (const bool on : {true, false}) {
        // The setting is changed before the record is cleared, so anything the change itself might
        // play is not counted. The comparison then demands each preset once and in the order of
        // kPresets.
        GameManager::Instance->SetVibrationOn(on);
        played().Clear();
        for (HapticPreset preset : kPresets) HapticManager::ActivateHaptic(preset);
        const std::vector<HapticPreset> expected =
            on ? std::vector<HapticPreset>(std::begin(kPresets), std::end(kPresets))
               : std::vector<HapticPreset>{};
        EXPECT_EQ(played().played(), expected) << "vibration " << (on ? "on" : "off");
    }
}

TEST_F(FeedbackTest, ALevelAdvanceOrRetryPlaysTheSelectionPresetUnlessVibrationIsOff) {
    scene.Press(KeyCode::N);  // the level is won
    played().Clear();
    GameManager::Instance->AdvanceLevel();
    EXPECT_EQ(played().played(), std::vector<HapticPreset>{HapticPreset::Selection});
    // Lets the level change finish, since a retry during a change is ignored and would play
    // nothing. The preset itself is checked straight after the call, before any frame.
    scene.StepSeconds(2.0);
    played().Clear();
    GameManager::Instance->RetryLevel();
    EXPECT_EQ(played().played(), std::vector<HapticPreset>{HapticPreset::Selection});
    scene.StepSeconds(2.0);
    GameManager::Instance->SetVibrationOn(false);
    played().Clear();
    GameManager::Instance->RetryLevel();
    EXPECT_TRUE(played().played().empty());
}

// The switch cue is 0.06 s long: played again two frames before its end, it either restarts (and is
// still heard three frames later) or is left to end.
struct SoundCase {
    const char* name;
    bool onlyIfThisSoundNotPlaying;
    bool onlyIfNoSoundsPlaying;
    bool restarted;
};

class SwitchCue : public FeedbackTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SwitchCue, APlayingCueRestartsOnlyWithoutTheGuards) {
    const SoundCase& c = GetParam();
    SoundManager& sounds = *SoundManager::Instance;
    AudioSource& source = *sounds.sounds.at(SoundTrigger::Switch).Get();
    sounds.PlaySound(SoundTrigger::Switch, false, false);
    // Two frames are about 0.033 s, which leaves 0.027 s of the cue. Three frames later a cue left
    // alone would be at 0.083 s and is over, while one restarted here is only at 0.05 s and still
    // sounds.
    scene.Step(2);
    ASSERT_TRUE(source.isPlaying());
    sounds.PlaySound(SoundTrigger::Switch, c.onlyIfThisSoundNotPlaying, c.onlyIfNoSoundsPlaying);
    scene.Step(3);
    EXPECT_EQ(source.isPlaying(), c.restarted);
    // Ten more frames outlast even a restarted cue, so the last call starts from silence, where
    // neither guard may hold it back.
    scene.Step(10);
    ASSERT_FALSE(source.isPlaying());
    sounds.PlaySound(SoundTrigger::Switch, c.onlyIfThisSoundNotPlaying, c.onlyIfNoSoundsPlaying);
    EXPECT_TRUE(source.isPlaying()) << "a silent cue always plays";
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// In the last case the playing cue itself is the sound that blocks the restart.
INSTANTIATE_TEST_SUITE_P(Guards, SwitchCue,
                         ::testing::Values(SoundCase{"NoGuard", false, false, true},
                                           SoundCase{"OnlyIfThisCueIsSilent", true, false, false},
                                           SoundCase{"OnlyIfAllAreSilent", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, OnlyTheExactCueNamePlaysASound) {
    AudioSource& source = *SoundManager::Instance->sounds.at(SoundTrigger::Switch).Get();
    // One name differs in case, one by a trailing space, one is empty and one is another word;
    // none may start the Switch source.
    for (const char* name : {"switch", "Switch ", "", "Click"}) SoundManager::Instance->TryPlaySound(name);
    EXPECT_FALSE(source.isPlaying());
    SoundManager::Instance->TryPlaySound("Switch");
    EXPECT_TRUE(source.isPlaying());
}

struct QualityCase {
    const char* name;
    int memoryMegabytes;
    bool downgradeAllowed;
    int qualityLevel;
};

// Not built on FeedbackTest, whose SetUp would start the game before the memory size is set. The
// override is static and would leak into later tests; TearDown lifts it even when an assertion
// ends the test early.
class QualityDowngrade : public ::testing::TestWithParam<QualityCase> {
  protected:
    void TearDown() override { SystemInfo::OverrideSystemMemorySize(std::nullopt); }
};

TEST_P(QualityDowngrade, SmallMemoryLowersTheQualityAndTheFrameRateIsAlwaysFixed) {
    const QualityCase& c = GetParam();
    SystemInfo::OverrideSystemMemorySize(c.memoryMegabytes);
    GameTestScene scene;
    // Set to 1 beforehand, so the 0 found later must come from the game's start and not from a
    // default.
    QualitySettings::SetVSyncCount(1);
    scene.StartToMenu({{"LowerEndDeviceGraphicDowngrade", c.downgradeAllowed}});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.qualityLevel);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

// The border is exclusive: 3500 keeps level 1 and 3499 drops to 0. With the remote switch off,
// even 1000 ends at level 2, so memory no longer counts.
INSTANTIATE_TEST_SUITE_P(Devices, QualityDowngrade,
                         ::testing::Values(QualityCase{"MidRangeAtTheBorder", 3500, true, 1},
                                           QualityCase{"JustBelowTheBorder", 3499, true, 0},
                                           QualityCase{"LargeMemory", 8000, true, 1},
                                           QualityCase{"DowngradeSwitchedOffRemotely", 1000, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmora
