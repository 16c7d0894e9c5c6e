/*
 * Runs one short silent clip through the SDL output in real time, once stopped by hand and once
 * left to end by itself. The output has to exist and have a name on every machine.
 */
#include "platform/audio/AudioClip.h"
#include "platform/core/LogCapture.h"
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pelmora {
namespace {

// Whatever the machine offers (a device, the dummy driver, or nothing), the output plays and ends clips.
TEST(SdlAudio, AlwaysGivesAWorkingOutput) {
    LogCapture logs;
    std::unique_ptr<AudioBackend> audio = SdlAudio::Create();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->name().empty());
    EXPECT_LE(logs.CountAtLeast(LogLevel::Info), 1);

    // 2205 samples at 44100 Hz last 0.05 s.
    const auto clip = std::make_shared<const AudioClip>("short", std::vector<float>(2205, 0.0f), 1, 44100);
    const VoiceId stopped = audio->Play(clip, 0.0f);
    EXPECT_TRUE(audio->IsPlaying(stopped));
    audio->Stop(stopped);
    EXPECT_FALSE(audio->IsPlaying(stopped));

    const VoiceId voice = audio->Play(clip, 0.0f);
    bool ended = false;
    // Waits up to 300 times 10 ms, about 3 s, so a slow machine does not fail the test; it leaves
    // as soon as the voice ends.
    for (int i = 0; i < 300 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->Update(0.01f);
        ended = !audio->IsPlaying(voice);
    }
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace pelmora
