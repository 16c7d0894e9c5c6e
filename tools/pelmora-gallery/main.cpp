// pelmora-gallery OUT_DIR [--only PREFIX] [--data DIR]: writes the cast's pictures as PNG files, no display
// needed.
#include "Gallery.h"

#include "platform/storage/Paths.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Draws every girl type at every outfit step, a contact sheet, and every clip as a strip"};
    std::string out;
    std::string only;
    app.add_option("OUT_DIR", out, "Folder for the pictures (made when missing)")->required();
    app.add_option("--only", only, "Only the pictures whose file name starts with this (e.g. Witch-3)");
    std::string data;
    app.add_option("--data", data, "Game data folder to read the models from (default: the shipped one)");
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "can't make " << out << ": " << ec.message() << "\n";
        return 1;
    }
    pelmora::Gallery gallery;
    std::string error;
    if (!gallery.Start(error)) {
        std::cerr << "can't draw: " << error << "\n";
        return 1;
    }
    // After the start, so the renderer's fonts still come from the shipped folder.
    if (!data.empty()) pelmora::Paths::SetDataPath(data);
    const int written = gallery.WriteAll(out, only);
    std::cout << written << " pictures written to " << out << "\n";
    return written > 0 ? 0 : 1;
}
