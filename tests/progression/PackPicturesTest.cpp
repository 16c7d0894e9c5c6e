// The shipped pictures: every girl type's pack pictures and the coin icon load through the resources path.
#include "flow/GirlType.h"
#include "platform/storage/Resources.h"
#include "progression/ProgressObject.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelmora {
namespace {

struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

uint32_t BigEndian(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}

/// The size from the header of a PNG with an alpha channel, or 0 x 0 when the file is not one.
PngSize ReadPngSize(const TextureRef& picture) {
    const auto file = Resources::PicturePath(picture.path);
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 33 || !std::equal(kSignature.begin(), kSignature.end(), b.begin())) return {};
    const bool rgba = b[24] == 8 && b[25] == 6;  // 8 bits, colour with alpha: drawn over the panel
    return rgba ? PngSize{BigEndian(b, 16), BigEndian(b, 20)} : PngSize{};
}

TEST(ShippedPictures, EveryGirlTypeHasAMainAndAMatchingOutlinePicture) {
    for (GirlType type : kAllGirlTypes) {
        ProgressObject pack;
        pack.progressName = std::string(GirlTypeName(type));
        const auto main = pack.GetMainSprite();
        const auto outline = pack.GetOutlineSprite();
        ASSERT_TRUE(main && outline) << pack.progressName;
        const PngSize mainSize = ReadPngSize(*main);
        const PngSize outlineSize = ReadPngSize(*outline);
        EXPECT_GE(mainSize.width, 128u) << pack.progressName;
        EXPECT_EQ(mainSize.width, mainSize.height) << pack.progressName;
        // The outline lies under the main picture as it fills, so the two must line up.
        EXPECT_EQ(outlineSize.width, mainSize.width) << pack.progressName;
        EXPECT_EQ(outlineSize.height, mainSize.height) << pack.progressName;
    }
}

TEST(ShippedPictures, TheCoinIconOfTheAmountsIsShipped) {
    const PngSize coin = ReadPngSize(TextureRef{"UI/Coin"});
    EXPECT_GE(coin.width, 64u);
    EXPECT_EQ(coin.width, coin.height);
}

}  // namespace
}  // namespace pelmora
