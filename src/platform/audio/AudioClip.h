// A sound loaded into memory: float samples interleaved by channel, with their rate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// Immutable once made; shared between the sources that play it and the backend voices.
class AudioClip {
  public:
    /// Clip from samples in [-1, 1], interleaved by channel; channels 1 or more, frequency in Hz.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    /// Loads the WAV resource at path under the data folder ("Sounds/switch" is data/Sounds/switch.wav).
    /// Returns null and logs the file and the reason when it is missing or not a readable WAV.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    /// Decodes WAV bytes (PCM 8/16/24/32-bit or 32-bit float); null with a log line naming `name`.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
    /// Where nothing will ever be heard (a headless run), clips made from WAV bytes keep their length and
    /// rate, all that silent playback reads, and decode no samples.
    static void SetSamplesSkipped(bool skipped);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// Number of sample frames (one sample per channel each).
    int frames() const { return frames_; }
    /// Duration in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    /// Empty on a clip made while samples were skipped.
    const std::vector<float>& samples() const { return samples_; }

  private:
    AudioClip(std::string name, int frames, int channels, int frequency);

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace pelmora
