// Whole files mapped read-only: the bytes as written, clear failures, and a mapping that outlives a
// replacement of its file.
#include "platform/storage/MappedFile.h"

#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

std::string Text(const MappedFile& file) {
    return {reinterpret_cast<const char*>(file.bytes().data()), file.bytes().size()};
}

TEST(MappedFile, MapsEveryByteOfAFileAndAnEmptyFileAsNoBytes) {
    TempFolder folder;
    std::string bytes(70000, '\0');  // more than a page, with zeros inside
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    const MappedFile whole(folder.Write("whole.bin", bytes));
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(Text(whole), bytes);

    const MappedFile empty(folder.Write("empty.bin", ""));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes().empty());
}

TEST(MappedFile, AMissingFileOrAFolderIsNotMapped) {
    TempFolder folder;
    for (const auto& path : {folder / "missing.bin", folder.path()}) {
        SCOPED_TRACE(path.string());
        const MappedFile file(path);
        EXPECT_FALSE(file.ok());
        EXPECT_TRUE(file.bytes().empty());
    }
}

TEST(MappedFile, KeepsTheBytesItMappedWhenTheFileIsReplacedByRename) {
    TempFolder folder;
    const auto path = folder.Write("entry.bin", "the first version");
    const MappedFile first(path);
    std::filesystem::rename(folder.Write("entry.part", "a second, longer version"), path);
    EXPECT_EQ(Text(first), "the first version");
    EXPECT_EQ(Text(MappedFile(path)), "a second, longer version");
}

}  // namespace
}  // namespace pelmora
