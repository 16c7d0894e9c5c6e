// Save files: whole-file reads, replacing writes that survive failures, and keeping damaged files aside.
#include "platform/storage/PersistentFiles.h"

#include "platform/core/LogCapture.h"
#include "platform/storage/Paths.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <sys/stat.h>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class PersistentFilesTest : public ::testing::Test {
  protected:
    // The hook is set through a static call and so outlives the fixture. Without this reset a
    // failing step would carry over into the next test.
    void TearDown() override { PersistentFiles::SetFailureHookForTests({}); }

    // Every name in the folder, so a test can see that no temporary file was left behind.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename());
        // A directory is listed in no fixed order, so the names are sorted to make the comparison
        // stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // GoogleTest builds a new fixture for each test, so files from one test are not seen by
    // another.
    TempFolder folder;
};

TEST_F(PersistentFilesTest, AWriteReplacesTheFileAndLeavesNothingElseBehind) {
    const fs::path file = folder / "save2.dat";
    ASSERT_TRUE(PersistentFiles::WriteAllTextAtomic(file, "first"));
    // The explicit length keeps the zero byte; built from the bare literal, the string would end
    // at "sec".
    ASSERT_TRUE(PersistentFiles::WriteAllTextAtomic(file, std::string("sec\0ond", 7)));

    EXPECT_EQ(PersistentFiles::ReadAllText(file), std::string("sec\0ond", 7));
    const std::vector<std::uint8_t> bytes{0x00, 0x01, 0xff};
    ASSERT_TRUE(PersistentFiles::WriteAllBytesAtomic(file, bytes));
    EXPECT_EQ(PersistentFiles::ReadAllBytes(file), bytes);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"save2.dat"});
}

TEST_F(PersistentFilesTest, AMissingFileReadsAsAbsentWithoutALogLine) {
    LogCapture logs;
    EXPECT_FALSE(PersistentFiles::ReadAllBytes(folder / "none.dat").has_value());
    EXPECT_FALSE(PersistentFiles::ReadAllText(folder / "none.dat").has_value());
    EXPECT_FALSE(PersistentFiles::Exists(folder / "none.dat"));
    // Deleting a file that is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(PersistentFiles::Delete(folder / "none.dat"));
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(PersistentFilesTest, AnEmptyFileReadsAsPresentAndEmpty) {
    ASSERT_TRUE(PersistentFiles::WriteAllTextAtomic(folder / "empty.dat", ""));
    // The result must be an optional holding an empty string, which differs from the empty
    // optional given for a missing file.
    EXPECT_EQ(PersistentFiles::ReadAllText(folder / "empty.dat"), std::string());
}

// Nothing here may block (a FIFO without a writer) or read forever (a device): each is refused by kind.
TEST_F(PersistentFilesTest, ReadsRefuseEverythingButARegularFileWithALineNamingWhatStandsThere) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink(folder / "gone", folder / "dangling");
    const std::pair<fs::path, std::string> cases[] = {{folder / "fifo", "a FIFO"},
                                                      {folder / "folder", "a folder"},
                                                      {"/dev/urandom", "a device"},
                                                      {folder / "dangling", "a dangling symbolic link"}};
    for (const auto& [file, kind] : cases) {
        LogCapture logs;
        EXPECT_FALSE(PersistentFiles::ReadAllBytes(file)) << file;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, file.string())) << file;
        EXPECT_EQ(PersistentFiles::NotRegularFile(file), kind) << file;
    }
    EXPECT_FALSE(PersistentFiles::NotRegularFile(folder / "none"));
}

TEST_F(PersistentFilesTest, AFileOverItsCapIsRefusedWithTheFileAndTheCapNamed) {
    const fs::path file = folder / "level0.json";
    { std::ofstream out(file); }
    fs::resize_file(file, PersistentFiles::kMaxTextBytes + 1);  // sparse: costs no disk
    LogCapture logs;
    EXPECT_FALSE(PersistentFiles::ReadAllText(file));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "over the cap of 16 MB"));
    fs::resize_file(file, 100);
    EXPECT_EQ(PersistentFiles::ReadAllText(file, 100)->size(), 100u);
    EXPECT_FALSE(PersistentFiles::ReadAllText(file, 99));
}

TEST_F(PersistentFilesTest, AFailedWriteAtAnyStepKeepsTheOldFileAndRemovesTheTemporary) {
    const fs::path file = folder / "incremental.dat";
    ASSERT_TRUE(PersistentFiles::WriteAllTextAtomic(file, "old progress"));
    // These are the steps up to the rename that puts the new file in place. SyncFolder comes after
    // it and behaves differently, so it has its own test.
    for (AtomicWriteStep failing : {AtomicWriteStep::CreateTemp, AtomicWriteStep::Write,
                                    AtomicWriteStep::SyncFile, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        PersistentFiles::SetFailureHookForTests([failing](AtomicWriteStep step) { return step != failing; });
        LogCapture logs;

        // The text must differ from what the file holds, because writing the same content takes no
        // step and would succeed despite the hook.
        EXPECT_FALSE(PersistentFiles::WriteAllTextAtomic(file, "new progress"));

        EXPECT_EQ(PersistentFiles::ReadAllText(file), "old progress");
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"incremental.dat"});
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Couldn't save " + file.string()));
    }
}

TEST_F(PersistentFilesTest, AWriteOfWhatTheFileAlreadyHoldsTakesNoStep) {
    const fs::path file = folder / "save2.dat";
    ASSERT_TRUE(PersistentFiles::WriteAllTextAtomic(file, "progress"));
    int steps = 0;
    // Returning true lets each step go ahead, so this hook counts without disturbing the write.
    PersistentFiles::SetFailureHookForTests([&](AtomicWriteStep) {
        ++steps;
        return true;
    });
    EXPECT_TRUE(PersistentFiles::WriteAllTextAtomic(file, "progress"));
    EXPECT_EQ(steps, 0);
    // A prefix, or the same length with other bytes, is a change.
    EXPECT_TRUE(PersistentFiles::WriteAllTextAtomic(file, "prog"));
    EXPECT_TRUE(PersistentFiles::WriteAllTextAtomic(file, "PROG"));
    // Each of the two real writes passes five steps: CreateTemp, Write, SyncFile, Rename and
    // SyncFolder. That gives 2 * 5 = 10, so a new step in the sequence changes this number.
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(PersistentFiles::ReadAllText(file), "PROG");
}

TEST_F(PersistentFilesTest, AFolderSyncFailureIsReportedButTheNewContentStands) {
    const fs::path file = folder / "save2.dat";
    PersistentFiles::SetFailureHookForTests(
        [](AtomicWriteStep step) { return step != AtomicWriteStep::SyncFolder; });
    LogCapture logs;
    // The rename has already happened when this step fails, so the write reports success and the
    // failure shows in the log alone.
    EXPECT_TRUE(PersistentFiles::WriteAllTextAtomic(file, "new"));
    EXPECT_EQ(PersistentFiles::ReadAllText(file), "new");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "flush the folder"));
}

TEST_F(PersistentFilesTest, WritingIntoAMissingFolderFailsWithALogLine) {
    LogCapture logs;
    // A write does not create missing parent folders.
    EXPECT_FALSE(PersistentFiles::WriteAllTextAtomic(folder / "absent" / "save2.dat", "x"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "absent/save2.dat"));
}

TEST_F(PersistentFilesTest, DamagedFilesAreKeptAsideWithoutOverwritingAnEarlierCopy) {
    const fs::path file = folder / "save2.dat";
    folder.Write("save2.dat", "damaged once");
    const auto first = PersistentFiles::MoveAside(file);
    folder.Write("save2.dat", "damaged twice");
    // The plain .corrupt name is taken by the first copy, so the second gets a number before the
    // suffix.
    const auto second = PersistentFiles::MoveAside(file);

    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename(), "save2.dat.corrupt");
    EXPECT_EQ(second->filename(), "save2.dat.2.corrupt");
    EXPECT_EQ(PersistentFiles::ReadAllText(*first), "damaged once");
    EXPECT_EQ(PersistentFiles::ReadAllText(*second), "damaged twice");
    EXPECT_FALSE(PersistentFiles::Exists(file));
}

TEST_F(PersistentFilesTest, MoveAndDeleteActOnTheNamedFiles) {
    folder.Write("save.dat", "older record");
    ASSERT_TRUE(PersistentFiles::Move(folder / "save.dat", folder / "save2.dat"));
    EXPECT_EQ(PersistentFiles::ReadAllText(folder / "save2.dat"), "older record");
    EXPECT_FALSE(PersistentFiles::Exists(folder / "save.dat"));

    ASSERT_TRUE(PersistentFiles::Delete(folder / "save2.dat"));
    EXPECT_FALSE(PersistentFiles::Exists(folder / "save2.dat"));
    LogCapture logs;
    // save.dat was moved away above, so there is nothing left to rename.
    EXPECT_FALSE(PersistentFiles::Move(folder / "save.dat", folder / "other.dat"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Couldn't rename"));
}

TEST_F(PersistentFilesTest, SaveFileNamesWithALeadingSlashLandInThePersistentFolder) {
    const fs::path previous = Paths::persistentDataPath();
    Paths::SetPersistentDataPath(folder.path());
    // Joining with the standard path operator would drop the folder, because a name with a leading
    // slash is an absolute path. PathOf has to treat the slash as part of the name's spelling.
    EXPECT_EQ(PersistentFiles::PathOf("/save2.dat"), folder / "save2.dat");
    EXPECT_EQ(PersistentFiles::PathOf("incremental.dat"), folder / "incremental.dat");
    // The folder setting is shared by the whole process. The checks above use EXPECT, so this line
    // is reached even when one of them fails.
    Paths::SetPersistentDataPath(previous);
}

}  // namespace
}  // namespace pelmora
