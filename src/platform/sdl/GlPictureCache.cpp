// Picture loading: a missing or damaged file is logged once and then drawn as a flat colour.
#include "platform/sdl/GlPictureCache.h"

#include "platform/core/Debug.h"
#include "platform/storage/Paths.h"

#include <SDL.h>
#include <SDL_image.h>
#include "platform/sdl/GlApi.h"

namespace pelmora {
namespace {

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
    glGenerateMipmap(GL_TEXTURE_2D);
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
