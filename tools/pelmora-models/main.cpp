// pelmora-models [OUT_DIR]: writes the greybox cast's model files, by default into data/Models: the girl
// (Humanoid.glb), the man (Man.glb), the eight outfits (Outfits/), the weapons
// (Weapons/) and the closing scenes of the game end (GameEnd/).
#include "ClosingSets.h"
#include "GirlModel.h"
#include "ManModel.h"
#include "Outfits.h"
#include "Weapons.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

bool Written(bool ok, const std::filesystem::path& file) {
    if (ok) {
        std::printf("wrote %s\n", file.string().c_str());
    } else {
        std::fprintf(stderr, "pelmora-models: cannot write %s\n", file.string().c_str());
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pelmora::models;
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--help") == 0)) {
        std::fprintf(stderr, "usage: pelmora-models [OUT_DIR]   (default: data/Models)\n");
        return 2;
    }
    const std::filesystem::path out = argc == 2 ? argv[1] : "data/Models";
    std::error_code failed;
    std::filesystem::create_directories(out / "Outfits", failed);
    std::filesystem::create_directories(out / "Weapons", failed);
    std::filesystem::create_directories(out / "GameEnd", failed);
    if (failed) {
        std::fprintf(stderr, "pelmora-models: cannot create %s\n", out.string().c_str());
        return 1;
    }
    const bool ok = Written(GirlModel::Write(out / "Humanoid.glb"), out / "Humanoid.glb") &&
                    Written(ManModel::Write(out / "Man.glb"), out / "Man.glb") &&
                    Written(Outfits::WriteAll(out / "Outfits"), out / "Outfits") &&
                    Written(Weapons::WriteAll(out / "Weapons"), out / "Weapons") &&
                    Written(ClosingSets::WriteAll(out / "GameEnd"), out / "GameEnd");
    return ok ? 0 : 1;
}
