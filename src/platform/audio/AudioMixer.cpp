// Voice mixing and the output limiter.
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace pelmora {
namespace {

// After a loud sum the gain climbs back to 1 over about this long: slow enough not to pump.
constexpr float kReleaseSeconds = 0.25f;

// The clip's sample for an output channel at a whole frame; mono clips feed both sides.
float SampleAt(const AudioClip& clip, int frame, int outChannel) {
    const int channel = std::min(outChannel, clip.channels() - 1);
    return clip.samples()[static_cast<std::size_t>(frame * clip.channels() + channel)];
}

// Adds one voice into the output, moving it on. Linear interpolation between frames covers clips
// whose rate differs from the device's; a looping voice interpolates across its seam.
void MixVoice(AudioVoice& voice, float* out, int frames, int deviceFrequency) {
    const AudioClip& clip = *voice.clip;
    const double step = static_cast<double>(clip.frequency()) / deviceFrequency;
    const int count = clip.frames();
    for (int i = 0; i < frames && voice.active; ++i) {
        const int frame = static_cast<int>(voice.position);
        const float blend = static_cast<float>(voice.position - frame);
        const int next = voice.loop ? (frame + 1) % count : std::min(frame + 1, count - 1);
        for (int c = 0; c < AudioMixer::kOutputChannels; ++c) {
            const float a = SampleAt(clip, frame, c);
            const float b = SampleAt(clip, next, c);
            out[i * AudioMixer::kOutputChannels + c] += (a + (b - a) * blend) * voice.volume;
        }
        voice.position += step;
        if (voice.position >= count) {
            if (voice.loop)
                voice.position = std::fmod(voice.position, static_cast<double>(count));
            else
                voice.active = false;
        }
    }
}

}  // namespace

AudioMixer::AudioMixer(int frequency)
    : frequency_(frequency),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(frequency)))) {
    assert(frequency_ > 0 && "AudioMixer needs a positive output rate");
}

void AudioMixer::Mix(AudioVoiceTable& voices, float* out, int frames) {
    std::fill(out, out + frames * kOutputChannels, 0.0f);
    for (AudioVoice& voice : voices.slots()) {
        if (voice.active) MixVoice(voice, out, frames, frequency_);
    }
    Limit(out, frames);
}

// Instant attack (a frame that would pass the ceiling lowers the gain before it is written, so the
// output never clips) and a smooth release, rather than clamping, which would crackle.
void AudioMixer::Limit(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float* frame = out + i * kOutputChannels;
        float peak = 0.0f;
        for (int c = 0; c < kOutputChannels; ++c) peak = std::max(peak, std::abs(frame[c]));
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < kOutputChannels; ++c) frame[c] *= gain_;
        gain_ += (1.0f - gain_) * release_;
    }
}

}  // namespace pelmora
