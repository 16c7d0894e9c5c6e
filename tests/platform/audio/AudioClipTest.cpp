#include "platform/audio/AudioClip.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Builds a WAV file: RIFF header, a format chunk, any extra chunk, then the data chunk.
struct WavBuilder {
    // In the WAV format 1 stands for integer samples and 3 for floating point ones.
    int encoding = 1;
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> extraChunk;  // e.g. a LIST chunk that readers must skip

    // WAV numbers are stored low byte first, so 8000 (0x1F40) is written as 40 1F.
    void U16(std::vector<std::uint8_t>& out, int v) const {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::vector<std::uint8_t>& out, std::uint32_t v) const {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Tag(std::vector<std::uint8_t>& out, const char* tag) const {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
    void Append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) const {
        for (std::uint8_t b : bytes) out.push_back(b);
    }

    // The default argument means "declare the real size of the data". Any other value is written
    // as it is, which lets a test claim more bytes than follow.
    std::vector<std::uint8_t> Build(std::uint32_t declaredDataSize = UINT32_MAX) const {
        std::vector<std::uint8_t> out;
        Tag(out, "RIFF");
        U32(out, 0);  // readers do not rely on the RIFF size
        Tag(out, "WAVE");
        Tag(out, "fmt ");
        U32(out, 16);
        U16(out, encoding);
        U16(out, channels);
        U32(out, static_cast<std::uint32_t>(frequency));
        // Bytes per second, then bytes per frame: 8000 Hz mono at 16 bits gives 16000 and 2.
        U32(out, static_cast<std::uint32_t>(frequency * channels * bits / 8));
        U16(out, channels * bits / 8);
        U16(out, bits);
        Append(out, extraChunk);
        Tag(out, "data");
        U32(out, declaredDataSize == UINT32_MAX ? static_cast<std::uint32_t>(data.size()) : declaredDataSize);
        Append(out, data);
        return out;
    }
};

TEST(AudioClip, LoadsTheShippedSwitchSound) {
    const auto clip = AudioClip::Load("Sounds/switch");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.06f, 0.005f);
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);  // audible, not silence
    EXPECT_LE(peak, 1.0f);
}

TEST(AudioClip, AMissingResourceIsLoggedAndGivesNoClip) {
    LogCapture logs;
    EXPECT_EQ(AudioClip::Load("Sounds/does-not-exist"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sounds/does-not-exist"));
}

TEST(AudioClip, DecodesEachSampleFormatToTheUnitRange) {
    struct Case {
        int encoding, bits;
        std::vector<std::uint8_t> bytes;
        std::vector<float> expected;
    };
    // The bit pattern of 0.5f is 0x3F000000; the float case below cuts it into bytes, lowest
    // first.
    const std::uint32_t half = std::bit_cast<std::uint32_t>(0.5f);
    // Eight-bit samples are unsigned around 128: 0xFF gives (255 - 128) / 128. The wider integers
    // are signed and divided by half their range: the 24-bit bytes 00 00 C0 are -4194304, and over
    // 8388608 that is -0.5.
    const std::vector<Case> cases = {
        {1, 8, {0x80, 0xFF, 0x00}, {0.0f, 127.0f / 128.0f, -1.0f}},
        {1, 16, {0x00, 0x40, 0x00, 0x80}, {0.5f, -1.0f}},
        {1, 24, {0x00, 0x00, 0xC0}, {-0.5f}},
        {1, 32, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
        {3,
         32,
         {static_cast<std::uint8_t>(half), static_cast<std::uint8_t>(half >> 8),
          static_cast<std::uint8_t>(half >> 16), static_cast<std::uint8_t>(half >> 24)},
         {0.5f}},
    };
    for (const Case& c : cases) {
        WavBuilder wav;
        wav.encoding = c.encoding;
        wav.bits = c.bits;
        wav.data = c.bytes;
        const auto clip = AudioClip::FromWav("case", wav.Build());
        ASSERT_NE(clip, nullptr) << c.bits;
        ASSERT_EQ(clip->samples().size(), c.expected.size()) << c.bits;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(clip->samples()[i], c.expected[i]);
    }
}

TEST(AudioClip, SkipsUnknownChunksAndKeepsStereoFrames) {
    WavBuilder wav;
    wav.channels = 2;
    wav.frequency = 4;
    wav.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 1, 2, 3, 0};  // odd size, padded
    // Two frames of left and right: 0, 0.5, then 0, -0.5. At 4 frames per second they last half a
    // second, and the right channel sits at the odd indices.
    wav.data = {0, 0, 0, 0x40, 0, 0, 0, 0xC0};
    const auto clip = AudioClip::FromWav("stereo", wav.Build());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[3], -0.5f);
}

TEST(AudioClip, ATruncatedFileKeepsItsWholeFrames) {
    WavBuilder wav;
    wav.data = {0, 0x40, 0, 0x40, 0};  // two and a half 16-bit frames; the header claims more
    // The data chunk declares 1000 bytes and holds 5. The reader has to go by what is there: two
    // whole 2-byte frames, with the odd byte dropped.
    const auto clip = AudioClip::FromWav("cut", wav.Build(1000));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 2);
}

// Headless runs skip the samples: silent playback must still last exactly as long, a cut-off frame
// dropped as the decoder drops it.
TEST(AudioClip, ClipsWithoutSamplesKeepTheDecodedLengthAndRate) {
    WavBuilder wav;
    wav.channels = 2;
    wav.frequency = 4;
    wav.data = {0, 0, 0, 0x40, 0, 0, 0, 0xC0, 1};
    const auto decoded = AudioClip::FromWav("full", wav.Build());
    AudioClip::SetSamplesSkipped(true);
    const auto skipped = AudioClip::FromWav("silent", wav.Build());
    AudioClip::SetSamplesSkipped(false);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(skipped, nullptr);
    EXPECT_TRUE(skipped->samples().empty());
    EXPECT_EQ(skipped->frames(), decoded->frames());
    EXPECT_EQ(skipped->channels(), decoded->channels());
    EXPECT_EQ(skipped->frequency(), decoded->frequency());
    EXPECT_EQ(skipped->length(), decoded->length());
}

TEST(AudioClip, DamagedFilesAreRejectedWithTheReason) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    WavBuilder adpcm;
    adpcm.encoding = 2;
    adpcm.bits = 4;
    WavBuilder noChannels;
    noChannels.channels = 0;
    std::vector<std::uint8_t> headerOnly = WavBuilder().Build();
    // Twenty bytes end right after the format chunk's tag and size (12 for the RIFF part, 8 for
    // the chunk header), so none of its 16 declared bytes follow.
    headerOnly.resize(20);
    const std::vector<Case> cases = {
        {{'n', 'o', 'p', 'e'}, "not a WAV"},
        {adpcm.Build(), "unsupported encoding"},
        {noChannels.Build(), "channel"},
        {headerOnly, "format chunk too short"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged for an earlier file cannot satisfy a later
        // check.
        LogCapture logs;
        EXPECT_EQ(AudioClip::FromWav("broken", c.bytes), nullptr) << c.reason;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.reason)) << c.reason;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "broken")) << c.reason;
    }
}

}  // namespace
}  // namespace pelmora
