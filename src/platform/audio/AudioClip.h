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

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// Number of sample frames (one sample per channel each).
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    /// Duration in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
};

}  // namespace pelmora
