// pelmora-cook: decodes every shipped model file into the model cache's format, so the game's first run
// reads entries instead of parsing glTF.  Usage: pelmora-cook DATA_DIR OUT_DIR
#include "platform/model/GltfLoader.h"
#include "platform/model/ModelCache.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Entries of earlier versions of the files would only take room: the folder holds this cook alone.
void RemoveOldEntries(const fs::path& out) {
    std::error_code ec;
    // increment(ec): the range-for's increment throws when the folder cannot be read further.
    for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (it->path().extension() == ".model") fs::remove(it->path(), ignored);
    }
}

std::vector<fs::path> ModelFiles(const fs::path& models) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(models, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && it->path().extension() == ".glb") files.push_back(it->path());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pelmora-cook DATA_DIR OUT_DIR\n"
                     "  Writes a model cache entry into OUT_DIR for every .glb file under DATA_DIR/Models;\n"
                     "  earlier entries in OUT_DIR are removed. Exit code 1 when a file cannot be decoded.\n";
        return 2;
    }
    const fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);
    RemoveOldEntries(out);
    // Loading through the cache writes the entry it misses: the game reads exactly what it would write.
    pelmora::ModelCache::SetFolder(out);
    pelmora::ModelCache::SetShippedFolder({});
    int failed = 0;
    for (const fs::path& file : ModelFiles(fs::path(argv[1]) / "Models")) {
        if (const auto loaded = pelmora::GltfLoader::LoadFile(file); !loaded) {
            std::cerr << "pelmora-cook: " << file.string() << ": " << loaded.error() << "\n";
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
