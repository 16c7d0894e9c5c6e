/*
 * Follows sounds through time without a real device: the fixture owns an engine and one source
 * with a silent half-second clip, and the tests step whole frames and ask whether the source still
 * plays. Since the clip ends at frame 30, checks at 29 and 31 frames sit on either side of the end
 * without depending on rounding. The last test talks to the headless output directly.
 */
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessAudio.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A silent half-second clip: 500 frames at 1000 Hz, so it ends 30 frames of 1/60 s after it starts.
std::shared_ptr<const AudioClip> HalfSecondClip() {
    return std::make_shared<const AudioClip>("half", std::vector<float>(500, 0.0f), 1, 1000);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // The source is a reference into the engine, so the engine has to be declared first. One frame
    // passes here before the test body begins.
    AudioSourceTest() : source(engine.CreateGameObject("Speaker").AddComponent<AudioSource>()) {
        source.clip = HalfSecondClip();
        engine.Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }

    Engine engine;
    AudioSource& source;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(29);
    EXPECT_TRUE(source.isPlaying());
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, RunsOnRealTimeEvenWhenTheGameIsFrozen) {
    // A zero time scale stops game time, yet 31 frames still end the clip.
    Time::SetTimeScale(0.0f);
    source.Play();
    Frames(31);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
    source.Play();
    Frames(20);
    source.Play();
    Frames(20);  // 40 frames after the first start: past the clip's end had it not restarted
    EXPECT_TRUE(source.isPlaying());
    // 20 + 11 frames since the second start, one past the clip's end.
    Frames(11);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheSoundAtOnce) {
    source.Play();
    Frames(5);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.Stop();  // stopping a silent source is harmless
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsPlayingAndNewSounds) {
    source.Play();
    Frames(10);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Frames(100);
    EXPECT_TRUE(source.isPlaying());

    // Started while the pause is on: a new sound has to be held as well, not just the ones that
    // were already playing.
    AudioSource& other = engine.CreateGameObject("Other").AddComponent<AudioSource>();
    other.clip = HalfSecondClip();
    engine.Step(kFrame);
    other.Play();
    Frames(100);
    EXPECT_TRUE(other.isPlaying());

    AudioListener::SetPause(false);
    EXPECT_FALSE(AudioListener::pause());
    // 10 frames before the pause and 19 after it make 29; the 100 or more paused frames do not
    // count.
    Frames(19);
    EXPECT_TRUE(source.isPlaying());
    Frames(2);  // 10 + 21 frames of unpaused time
    EXPECT_FALSE(source.isPlaying());
    // This one has had 21 of its 30 frames, all of them after the pause was lifted.
    EXPECT_TRUE(other.isPlaying());
}

TEST_F(AudioSourceTest, PauseCarriesOverToANewOutput) {
    AudioListener::SetPause(true);
    // The output is swapped after the pause was set, so the new one has to be told about it.
    // Without that, the 40 frames below would run past the clip's end.
    engine.GetModule<Audio>().SetBackend(std::make_unique<HeadlessAudio>());
    source.Play();
    Frames(40);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsIt) {
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());

    // Playing a disabled source is refused with a warning that names its object.
    LogCapture logs;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Speaker"));
}

TEST_F(AudioSourceTest, ASourceWithoutAClipWarnsAndStaysSilent) {
    source.clip = nullptr;
    LogCapture logs;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no clip"));
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST(HeadlessAudio, TheOldestVoiceGivesWayWhenEverySlotIsBusy) {
    HeadlessAudio audio;
    const auto clip = HalfSecondClip();
    std::vector<VoiceId> voices;
    // One more sound than there are slots: the last Play takes the slot of the first voice, and
    // the others keep playing.
    for (int i = 0; i < AudioVoiceTable::kCapacity + 1; ++i) voices.push_back(audio.Play(clip, 1.0f));
    EXPECT_FALSE(audio.IsPlaying(voices.front()));
    for (std::size_t i = 1; i < voices.size(); ++i) EXPECT_TRUE(audio.IsPlaying(voices[i])) << i;
    // Without a clip there is no voice; the id 0 stands for that and never reads as playing.
    EXPECT_EQ(audio.Play(nullptr, 1.0f), 0u);
    EXPECT_FALSE(audio.IsPlaying(0));
}

}  // namespace
}  // namespace pelmora
