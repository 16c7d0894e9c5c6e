// The output mixer: voices summed, loops wrapped, and the sum held under the ceiling.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/storage/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pelmora {
namespace {

constexpr int kRate = 22050;
constexpr int kBlock = 512;
// The limited sum lands on the ceiling itself, give or take a float rounding.
constexpr float kCeilingWithRounding =
    AudioMixer::kCeiling * 1.00001f;  // the device asks for the output in blocks of about this size

std::shared_ptr<const AudioClip> Constant(float value, int frames) {
    return std::make_shared<const AudioClip>(
        "constant", std::vector<float>(static_cast<size_t>(frames), value), 1, kRate);
}

// Mixes `seconds` of output block by block, as the device would, into one buffer.
std::vector<float> MixFor(AudioMixer& mixer, AudioVoiceTable& voices, double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(frames * AudioMixer::kOutputChannels));
    for (int at = 0; at < frames; at += kBlock)
        mixer.Mix(voices, out.data() + at * AudioMixer::kOutputChannels, std::min(kBlock, frames - at));
    return out;
}

float Peak(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0.0f;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(AudioMixer, EveryCueOfTheGameAtOnceStaysUnderTheCeiling) {
    AudioVoiceTable voices;
    std::vector<float> rawSum;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::dataPath() / "Sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const auto clip = AudioClip::Load("Sounds/" + entry.path().filename().string());
        ASSERT_NE(clip, nullptr) << entry.path();
        ASSERT_EQ(clip->frequency(), kRate) << entry.path();
        voices.Start(clip, 1.0f, clip->name().find("music") != std::string::npos);
        rawSum.resize(std::max(rawSum.size(), clip->samples().size()));
        for (size_t i = 0; i < clip->samples().size(); ++i) rawSum[i] += clip->samples()[i];
    }
    ASSERT_GT(Peak(rawSum), 1.0f) << "the cues summed plainly would clip; the mixer must hold them";

    AudioMixer mixer(kRate);
    const std::vector<float> out = MixFor(mixer, voices, 1.5);
    EXPECT_LE(Peak(out), kCeilingWithRounding);
    EXPECT_GT(Peak(out), 0.5f) << "held under the ceiling, not silenced";
}

TEST(AudioMixer, AQuietVoicePassesUntouchedAndALoopGoesRoundWhileAOneShotEnds) {
    AudioVoiceTable voices;
    const VoiceId loop = voices.Start(Constant(0.25f, 100), 1.0f, true);
    const VoiceId once = voices.Start(Constant(0.25f, 100), 0.5f, false);
    AudioMixer mixer(kRate);
    std::vector<float> out(250 * AudioMixer::kOutputChannels);
    mixer.Mix(voices, out.data(), 250);
    EXPECT_FLOAT_EQ(out[0], 0.375f);  // both, at their volumes, both sides
    EXPECT_FLOAT_EQ(out[1], 0.375f);
    EXPECT_FLOAT_EQ(out[200 * AudioMixer::kOutputChannels], 0.25f);  // the loop alone, round twice
    EXPECT_NE(voices.Find(loop), nullptr);
    EXPECT_EQ(voices.Find(once), nullptr);
    EXPECT_FLOAT_EQ(mixer.gain(), 1.0f);
}

TEST(AudioMixer, AfterALoudBurstTheGainComesBackSoLaterCuesAreHeardInFull) {
    AudioVoiceTable voices;
    for (int i = 0; i < 8; ++i) voices.Start(Constant(0.9f, kRate / 10), 1.0f);
    AudioMixer mixer(kRate);
    const std::vector<float> burst = MixFor(mixer, voices, 0.1);
    EXPECT_LE(Peak(burst), kCeilingWithRounding);
    MixFor(mixer, voices, 1.0);  // silence while it recovers
    EXPECT_GT(mixer.gain(), 0.98f);
    voices.Start(Constant(0.5f, kRate / 10), 1.0f);
    const std::vector<float> later = MixFor(mixer, voices, 0.05);
    EXPECT_NEAR(Peak(later), 0.5f, 0.01f);
}

}  // namespace
}  // namespace pelmora
