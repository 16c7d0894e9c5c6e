// The gallery draws off-screen: clip strips show the character in every frame, the files it writes are
// real pictures, and missing models are skipped instead of failing the rest.
#include "Gallery.h"

#include "platform/core/LogCapture.h"
#include "platform/model/Models.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pelmora {
namespace {

// One frame of a strip, as a picture of its own.
Gallery::Picture Frame(const Gallery::Picture& strip, int index) {
    Gallery::Picture frame{Gallery::kWidth, Gallery::kHeight, {}};
    for (int y = 0; y < Gallery::kHeight; ++y) {
        const auto row =
            strip.rgba.begin() + (static_cast<long>(y) * strip.width + index * Gallery::kWidth) * 4;
        frame.rgba.insert(frame.rgba.end(), row, row + Gallery::kWidth * 4);
    }
    return frame;
}

TEST(Gallery, DrawsEveryFrameOfAClipStripAndWritesItAsAPicture) {
    Gallery gallery;
    std::string error;
    ASSERT_TRUE(gallery.Start(error)) << error;
    const Gallery::Picture strip = gallery.ClipStrip("Models/Humanoid", "Idle");
    ASSERT_EQ(strip.width, Gallery::kWidth * Gallery::kStripFrames);
    ASSERT_EQ(strip.height, Gallery::kHeight);
    for (int f = 0; f < Gallery::kStripFrames; ++f)
        EXPECT_TRUE(Frame(strip, f).HasContent()) << "frame " << f;

    TempFolder folder;
    EXPECT_EQ(gallery.WriteAll(folder.path(), "Humanoid-Idle"), 1);
    EXPECT_GT(std::filesystem::file_size(folder / "Humanoid-Idle.png"), 1000u);
    // Missing models and clips: empty pictures, nothing written, and the tool says so.
    LogCapture logs;
    EXPECT_TRUE(gallery.Outfit("Nobody", 0).rgba.empty());
    EXPECT_TRUE(gallery.ClipStrip("Models/Humanoid", "Moonwalk").rgba.empty());
    EXPECT_EQ(gallery.WriteAll(folder.path(), "Nobody-"), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Models/Outfits/Nobody is missing or refused"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Models/Humanoid has no clip Moonwalk"));
}

TEST(Gallery, AnOutfitStepIsDrawnOnTheGirlAndEachStepLooksDifferent) {
    if (!Models::Load("Models/Outfits/Princess")) GTEST_SKIP() << "no Princess outfit in this data folder";
    Gallery gallery;
    std::string error;
    ASSERT_TRUE(gallery.Start(error)) << error;
    const Gallery::Picture first = gallery.Outfit("Princess", 0);
    const Gallery::Picture second = gallery.Outfit("Princess", 1);
    ASSERT_TRUE(first.HasContent());
    EXPECT_NE(first.rgba, second.rgba);
    EXPECT_EQ(gallery.Outfit("Princess", 0).rgba, first.rgba);  // nothing of the last picture is left over
}

TEST(Gallery, TheContactSheetHalvesEachPictureAndLeavesGreyWhereOneIsMissing) {
    Gallery::Picture white{Gallery::kWidth, Gallery::kHeight, {}};
    white.rgba.assign(static_cast<size_t>(Gallery::kWidth) * Gallery::kHeight * 4, 255);
    const Gallery::Picture sheet = Gallery::ContactSheet({white, {}, white}, 2);
    ASSERT_EQ(sheet.width, Gallery::kWidth);  // two half-size cells across
    ASSERT_EQ(sheet.height, Gallery::kHeight);
    const auto at = [&](int x, int y) { return sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4]; };
    EXPECT_EQ(at(10, 10), 255);
    EXPECT_EQ(at(Gallery::kWidth / 2 + 10, 10), 128);  // the missing one
    EXPECT_EQ(at(10, Gallery::kHeight / 2 + 10), 255);
}

}  // namespace
}  // namespace pelmora
