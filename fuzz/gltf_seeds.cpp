// Writes the model tests' fixtures, as .gltf and .glb, into a folder: the seeds of the loader's fuzzing.
#include "platform/model/GltfFixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gltf_seeds OUT_DIR\n");
        return 2;
    }
    // The folder must already exist, because opening an output stream creates no directories.
    const std::filesystem::path out = argv[1];
    const std::pair<const char*, pelmora::test::GltfBuilder> fixtures[] = {
        {"hierarchy", pelmora::test::HierarchyFixture()},
        {"primitives", pelmora::test::PrimitivesFixture()},
        {"skin", pelmora::test::SkinFixture()},
        {"animation", pelmora::test::AnimationFixture()}};
    // Each builder yields both forms of one model, so "skin" becomes skin.gltf and skin.glb and
    // the fuzzer starts from the text and the binary container alike. Binary mode keeps line-end
    // translation from altering the bytes.
    for (const auto& [name, builder] : fixtures) {
        std::ofstream(out / (std::string(name) + ".gltf"), std::ios::binary) << builder.Text();
        const std::vector<std::uint8_t> glb = builder.Binary();
        std::ofstream(out / (std::string(name) + ".glb"), std::ios::binary)
            .write(reinterpret_cast<const char*>(glb.data()), static_cast<std::streamsize>(glb.size()));
    }
    return 0;
}
