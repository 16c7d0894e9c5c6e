// Interface pictures loaded from data/<path>.png with SDL_image, uploaded once and kept.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace pelmora {

class GlPictureCache {
  public:
    GlPictureCache() = default;
    ~GlPictureCache();
    GlPictureCache(const GlPictureCache&) = delete;
    GlPictureCache& operator=(const GlPictureCache&) = delete;

    /// The texture of a picture by resource path (no extension); 0 when missing (logged once).
    unsigned Get(const std::string& path);

  private:
    std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace pelmora
