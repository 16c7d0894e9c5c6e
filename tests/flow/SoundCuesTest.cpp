// The game's cues and music as a player hears them, through a sound output that records what it plays.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "flow/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pelmora {
namespace {

const Vector2 kRoad{270.0f, 480.0f};

// Plays silently, as headless output does, and keeps the resource name of every clip it starts.
class RecordingAudio : public HeadlessAudio {
  public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop = false) override {
        if (clip) played.push_back(clip->name());
        return HeadlessAudio::Play(clip, volume, loop);
    }
    std::vector<std::string> played;
};

class SoundCues : public ::testing::Test {
  protected:
    void SetUp() override {
        auto output = std::make_unique<RecordingAudio>();
        audio = output.get();
        scene.engine.GetModule<Audio>().SetBackend(std::move(output));
        scene.StartToMenu();
    }
    int Heard(const std::string& sound) const {
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), "Sounds/" + sound));
    }
    bool MusicPlaying(const std::string& name) const { return SoundManager::Instance->MusicPlaying(name); }

    GameTestScene scene;
    RecordingAudio* audio = nullptr;
};

TEST_F(SoundCues, TheMenuAndTheRunHaveTheirOwnLoopAndTheEndsTheirOwnCue) {
    EXPECT_TRUE(MusicPlaying("MenuMusic"));
    scene.Tap(kRoad);
    EXPECT_TRUE(MusicPlaying("RunMusic"));
    EXPECT_FALSE(MusicPlaying("MenuMusic"));
    scene.StepSeconds(6.0);  // longer than the loop: it goes round instead of ending
    EXPECT_TRUE(MusicPlaying("RunMusic"));
    EXPECT_EQ(Heard("music_run"), 1) << "a loop is started once, not restarted";

    scene.Press(KeyCode::L);
    EXPECT_EQ(Heard("lose"), 1);
    EXPECT_FALSE(MusicPlaying("RunMusic")) << "the end cue plays alone";
    scene.StepSeconds(1.0);
    scene.TapButton("RetryButton");
    EXPECT_EQ(Heard("button"), 1);
    scene.StepSeconds(3.0);
    EXPECT_TRUE(MusicPlaying("MenuMusic")) << "the retried level's menu has its music again";

    scene.Tap(kRoad);
    scene.Press(KeyCode::N);
    EXPECT_EQ(Heard("win"), 1);
}

TEST_F(SoundCues, SoundOffHoldsTheMusicAndTheTogglesPlayOnlyTheirSwitch) {
    scene.TapButton("SoundButton");
    EXPECT_FALSE(GameManager::Instance->SoundOn());
    EXPECT_TRUE(scene.engine.GetModule<Audio>().paused());
    EXPECT_TRUE(MusicPlaying("MenuMusic")) << "held where it is, to go on when sound is back";
    scene.TapButton("SoundButton");
    EXPECT_FALSE(scene.engine.GetModule<Audio>().paused());
    EXPECT_EQ(Heard("switch"), 2);
    EXPECT_EQ(Heard("button"), 0) << "a toggle's press is its Switch cue, not a second sound";
}

TEST_F(SoundCues, ABurstOfArrivalsTicksAtASteadyPace) {
    for (int frame = 0; frame < 60; ++frame) {
        SoundManager::TryPlay("CoinTick");
        scene.Step();
    }
    // At most one tick each 0.06 s: every fourth frame at 60 frames a second.
    EXPECT_EQ(Heard("coin_tick"), 15);
}

TEST_F(SoundCues, UnknownNamesAndCuesWithoutTheirFileStaySilent) {
    SoundManager& sounds = *SoundManager::Instance;
    sounds.cues["Broken"] = SoundCue{};  // as when its file was missing
    audio->played.clear();
    for (const char* name : {"Broken", "gategood", "GateGood ", ""}) sounds.TryPlaySound(name);
    EXPECT_TRUE(audio->played.empty());
    sounds.TryPlaySound("GateGood");
    EXPECT_EQ(Heard("gate_good"), 1);
}

}  // namespace
}  // namespace pelmora
