// Where the game reads its own data: the tree it was installed in first, then PELMORA_DATA, then a data/
// folder beside or above the binary, as in a build tree.
#include "platform/storage/Paths.h"

#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Sets PELMORA_DATA (or clears it) for one case, and puts back what the shell had.
class DataVariable {
  public:
    explicit DataVariable(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("PELMORA_DATA")) old_ = old;
        if (value)
            ::setenv("PELMORA_DATA", value->c_str(), 1);
        else
            ::unsetenv("PELMORA_DATA");
    }
    ~DataVariable() {
        if (old_)
            ::setenv("PELMORA_DATA", old_->c_str(), 1);
        else
            ::unsetenv("PELMORA_DATA");
    }
    DataVariable(const DataVariable&) = delete;
    DataVariable& operator=(const DataVariable&) = delete;

  private:
    std::optional<std::string> old_;
};

TEST(PathsTest, TheDataFolderComesFromTheInstalledTreeThenTheVariableThenTheBuildTree) {
    TempFolder root;
    root.Write("usr/share/pelmora/data/Levels/level0.json", "{}");  // an installed tree
    root.Write("usr/bin/.keep", "");
    root.Write("checkout/data/Levels/level0.json", "{}");  // a build tree inside a checkout
    root.Write("checkout/build/.keep", "");
    root.Write("lone/share/pelmora/.keep", "");  // a share folder without data is no installed tree
    root.Write("lone/bin/.keep", "");
    const fs::path elsewhere = root / "elsewhere";

    struct Case {
        const char* binaryFolder;
        std::optional<std::string> variable;
        fs::path expected;
    };
    const Case cases[] = {
        {"usr/bin", elsewhere.string(), root / "usr/share/pelmora/data"},
        {"usr/bin", std::nullopt, root / "usr/share/pelmora/data"},
        {"checkout/build", elsewhere.string(), elsewhere},
        {"checkout/build", std::nullopt, root / "checkout/data"},
        {"checkout/build", std::string(), root / "checkout/data"},  // an empty variable is no folder
        {"lone/bin", elsewhere.string(), elsewhere},
    };
    for (const Case& c : cases) {
        const DataVariable variable(c.variable);
        EXPECT_EQ(Paths::FindDataFolder(root / c.binaryFolder), c.expected)
            << c.binaryFolder << " with PELMORA_DATA=" << c.variable.value_or("(unset)");
    }
}

}  // namespace
}  // namespace pelmora
