// WAV decoding and loading of sound resources.
#include "platform/audio/AudioClip.h"

#include "platform/core/Debug.h"
#include "platform/core/StdCompat.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PersistentFiles.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iterator>
#include <optional>

namespace pelmora {
namespace {

// Turns WAV bytes into float samples in memory. Load reads the whole file and hands it to FromWav,
// which walks the chunks in file order. ParseFormat must accept a format chunk before the data
// chunk is reached, because DecodeData needs its sizes to find the samples. The first data chunk
// after that ends the walk, and each failure gives one log line and a null clip.
struct WavFormat {
    int encoding = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    // WAV numbers are little-endian, and shifting bytes gives the same result on any host. The top
    // byte is widened to unsigned first, since a shift by 24 could otherwise reach the sign bit of
    // an int. The caller must ensure that four bytes remain.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool IsTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<WavFormat> ParseFormat(std::span<const std::uint8_t> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "format chunk too short";
        return std::nullopt;
    }
    // The byte rate at offset 8 is not read. A sample rate too large for int turns negative and is
    // refused by the range check below.
    WavFormat f{ReadU16(chunk, 0), ReadU16(chunk, 2), static_cast<int>(ReadU32(chunk, 4)), ReadU16(chunk, 12),
                ReadU16(chunk, 14)};
    // WAVE_FORMAT_EXTENSIBLE keeps the real encoding at the start of its sub-format GUID.
    if (f.encoding == 0xFFFE && chunk.size() >= 26) f.encoding = ReadU16(chunk, 24);
    const bool intOk = f.encoding == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floatOk = f.encoding == 3 && f.bits == 32;
    if (!intOk && !floatOk) {
        error =
            "unsupported encoding " + std::to_string(f.encoding) + " at " + std::to_string(f.bits) + " bits";
    } else if (f.channels < 1 || f.channels > 8 || f.frequency < 1 || f.frequency > 384000) {
        error = "bad channel count or rate";
    } else if (f.blockAlign != f.channels * f.bits / 8) {
        // Samples are read as tightly packed, so 24-bit stereo must have blocks of 2 * 24 / 8 = 6
        // bytes; padded blocks would shift every later sample.
        error = "block size does not match the channels and bits";
    } else {
        return f;
    }
    return std::nullopt;
}

float DecodeSample(std::span<const std::uint8_t> b, std::size_t at, const WavFormat& f) {
    switch (f.bits) {
        case 8:
            return (static_cast<float>(b[at]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(ReadU16(b, at))) / 32768.0f;
        case 24: {
            const std::uint32_t raw =
                b[at] | (b[at + 1] << 8) | (static_cast<std::uint32_t>(b[at + 2]) << 16);
            const std::int32_t value = static_cast<std::int32_t>(raw << 8) >> 8;  // sign-extend
            return static_cast<float>(value) / 8388608.0f;
        }
        default: {
            const std::uint32_t raw = ReadU32(b, at);
            if (f.encoding == 3) return compat::BitCast<float>(raw);
            return static_cast<float>(static_cast<std::int32_t>(raw)) / 2147483648.0f;
        }
    }
}

std::vector<float> DecodeData(std::span<const std::uint8_t> data, const WavFormat& f) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(f.bits / 8);
    // A cut-off last frame is dropped rather than half-played.
    const std::size_t frames = data.size() / static_cast<std::size_t>(f.blockAlign);
    // Ten bytes of 16-bit stereo make 10 / 4 = 2 frames and so 4 samples; the last two bytes are
    // not read.
    std::vector<float> samples(frames * static_cast<std::size_t>(f.channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(data, i * bytesPerSample, f);
    return samples;
}

bool& SamplesSkipped() {
    static bool skipped = false;
    return skipped;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(channels > 0 ? static_cast<int>(samples_.size()) / channels : 0) {
    assert(channels_ > 0 && frequency_ > 0 && "AudioClip needs at least one channel and a positive rate");
}

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames) {}

void AudioClip::SetSamplesSkipped(bool skipped) {
    SamplesSkipped() = skipped;
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) {
        Debug::LogError("Sound '" + name + "' is not a WAV file (no RIFF/WAVE header); it will be silent.");
        return nullptr;
    }
    std::optional<WavFormat> format;
    std::string error = "no data chunk";
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t declared = ReadU32(bytes, at + 4);
        const std::size_t size = std::min(declared, bytes.size() - at - 8);
        const auto chunk = bytes.subspan(at + 8, size);
        if (IsTag(bytes, at, "fmt ")) {
            format = ParseFormat(chunk, error);
            if (!format) break;
        } else if (IsTag(bytes, at, "data")) {
            if (!format) {
                error = "data chunk before the format chunk";
                break;
            }
            if (SamplesSkipped()) {
                // The frames DecodeData would make: a cut-off last frame is dropped.
                const auto frames =
                    static_cast<int>(chunk.size() / static_cast<std::size_t>(format->blockAlign));
                return std::shared_ptr<const AudioClip>(
                    new AudioClip(std::move(name), frames, format->channels, format->frequency));
            }
            auto samples = DecodeData(chunk, *format);
            return std::make_shared<const AudioClip>(std::move(name), std::move(samples), format->channels,
                                                     format->frequency);
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    Debug::LogError("Sound '" + name + "' could not be read: " + error + "; it will be silent.");
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    std::string relative(resourcePath);
    if (!relative.ends_with(".wav")) relative += ".wav";
    const std::filesystem::path file = Paths::dataPath() / relative;
    if (!PersistentFiles::Exists(file)) {
        Debug::LogError("Sound resource '" + std::string(resourcePath) + "' not found at " + file.string() +
                        "; run scripts/make-sounds.sh or check the name. It will be silent.");
        return nullptr;
    }
    // A minute of CD-quality stereo is 10 MB; the game's sounds are a few kilobytes.
    constexpr std::uintmax_t kMaxSoundBytes = std::uintmax_t{32} << 20;
    const std::optional<std::vector<std::uint8_t>> bytes =
        PersistentFiles::ReadAllBytes(file, kMaxSoundBytes);
    return bytes ? FromWav(std::string(resourcePath), *bytes) : nullptr;
}

}  // namespace pelmora
