// Shipped resources: lookup by path and kind, missing resources, and paths that try to leave the data folder.
#include "platform/storage/Resources.h"

#include "platform/core/LogCapture.h"
#include "platform/storage/Paths.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data path is shared by the whole process, so the old one is kept here and put back
        // in TearDown. Otherwise later tests would look in a deleted folder.
        previous = Paths::dataPath();
        Paths::SetDataPath(folder / "data");
        folder.Write("data/Levels/level0.json", R"({"gameObjects": []})");
        folder.Write("data/notes.txt", "plain");
        folder.Write("data/ProgressMainSprites/Witch.png", "png");
        folder.Write("data/Sounds/coin.wav", "wav");
        // This file really exists one level above the data folder, so "../secret" would find it if
        // the path check were missing.
        folder.Write("secret.json", "outside the data folder");
    }
    void TearDown() override { Paths::SetDataPath(previous); }

    // GoogleTest calls TearDown before it destroys the fixture, so the data path is restored
    // before these files are removed.
    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(ResourcesTest, TextsPicturesAndSoundsAreFoundByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Levels/level0"), R"({"gameObjects": []})");
    EXPECT_EQ(Resources::LoadText("notes"), "plain");
    const auto bytes = Resources::LoadBytes("notes");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "plain");
    EXPECT_EQ(Resources::PicturePath("ProgressMainSprites/Witch"),
              folder / "data/ProgressMainSprites/Witch.png");
    EXPECT_EQ(Resources::SoundPath("Sounds/coin"), folder / "data/Sounds/coin.wav");
}

TEST_F(ResourcesTest, EachKindSeesOnlyItsOwnExtensions) {
    EXPECT_TRUE(Resources::Exists("ProgressMainSprites/Witch", ResourceKind::Picture));
    EXPECT_FALSE(Resources::Exists("ProgressMainSprites/Witch", ResourceKind::Text));
    EXPECT_FALSE(Resources::Exists("Levels/level0", ResourceKind::Sound));
    // The lookup adds the extension itself, so a name that already carries one matches nothing.
    EXPECT_FALSE(Resources::Exists("Levels/level0.json", ResourceKind::Text));
}

TEST_F(ResourcesTest, AMissingResourceIsAbsentWithAWarningNamingIt) {
    LogCapture logs;
    EXPECT_FALSE(Resources::LoadText("Levels/level99").has_value());
    EXPECT_FALSE(Resources::PicturePath("ProgressOutlineSprites/Bride").has_value());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no text resource \"Levels/level99\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no picture resource \"ProgressOutlineSprites/Bride\""));
    // Emptied so that the zero below counts only what Exists logs: asking is silent, loading
    // warns.
    logs.Clear();
    EXPECT_FALSE(Resources::Exists("Levels/level99", ResourceKind::Text));
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheDataFolderAreRefused) {
    // The last entry gives its length, 15, because a plain C string would end at the zero
    // character and leave the valid "Levels/level0".
    const std::vector<std::string> refused = {
        "../secret",
        "Levels/../../secret",
        (folder / "secret").string(),
        "/secret",
        "",
        "Levels//level0",
        "./Levels/level0",
        "Levels/./level0",
        "Levels/",
        "..\\secret",
        std::string("Levels/level0\0x", 15),
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        // A fresh capture for each path, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture logs;
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::Exists(path, ResourceKind::Text));
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "refused the path"));
    }
    EXPECT_TRUE(Resources::IsSafePath("Levels/level0"));
    // SetUp writes no such file: the check judges the path's form, not whether something is there.
    EXPECT_TRUE(Resources::IsSafePath("incrementalPrices"));
}

}  // namespace
}  // namespace pelmora
