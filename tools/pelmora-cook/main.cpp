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
    for (const fs::directory_entry& entry : fs::directory_iterator(out, ec)) {
        if (entry.path().extension() == ".model") fs::remove(entry.path(), ec);
    }
}

std::vector<fs::path> ModelFiles(const fs::path& models) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(models, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".glb") files.push_back(entry.path());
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
