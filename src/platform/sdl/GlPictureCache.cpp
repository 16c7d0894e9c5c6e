// Picture loading: a missing or damaged file is logged once and then drawn as a flat colour.
#include "platform/sdl/GlPictureCache.h"

#include "platform/core/Debug.h"
#include "platform/storage/Paths.h"

#include <SDL.h>
#include <SDL_image.h>
#include "platform/sdl/GlApi.h"

#include <algorithm>
#include <vector>

namespace pelmora {
namespace {

// The levels below the picture, each texel the mean of the two by two above it (the last row or column
// repeated at an odd edge). The driver's glGenerateMipmap would do the same through a blit shader that
// a software renderer compiles at every start, tens of milliseconds of the first frame.
void UploadSmallerLevels(const SDL_Surface& rgba) {
    int width = rgba.w, height = rgba.h;
    std::vector<unsigned char> above(static_cast<size_t>(width) * static_cast<size_t>(height) * 4), below;
    for (int y = 0; y < height; ++y) {
        const auto* row =
            static_cast<const unsigned char*>(rgba.pixels) + static_cast<size_t>(y) * rgba.pitch;
        std::copy(row, row + static_cast<size_t>(width) * 4,
                  above.begin() + static_cast<size_t>(y) * width * 4);
    }
    for (int level = 1; width > 1 || height > 1; ++level) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        below.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        const auto at = [&above, width](int x, int y, int c) {
            return static_cast<unsigned>(above[(static_cast<size_t>(y) * width + x) * 4 + c]);
        };
        for (int y = 0; y < h; ++y) {
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            for (int x = 0; x < w; ++x) {
                const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                for (int c = 0; c < 4; ++c) {
                    below[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<unsigned char>(
                        (at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        above.swap(below);
        width = w;
        height = h;
    }
}

unsigned Upload(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    UploadSmallerLevels(*rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

GlPictureCache::~GlPictureCache() {
    for (const auto& [path, texture] : textures_) {
        // Failed pictures are kept as 0 and have no texture to delete.
        if (texture) glDeleteTextures(1, &texture);
    }
}

unsigned GlPictureCache::Get(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    const std::filesystem::path file = Paths::dataPath() / (path + ".png");
    unsigned texture = 0;
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
        texture = Upload(loaded);
        SDL_FreeSurface(loaded);
    }
    if (!texture) {
        Debug::LogWarning("Picture " + file.string() + " can't be loaded (" + IMG_GetError() +
                          "); it is drawn as a flat colour");
    }
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace pelmora
