// An off-screen picture that a camera draws into and the interface shows (TextureRef::renderTargetId).
#pragma once

#include <memory>
#include <string>

namespace pelmora {

/// Size in pixels is fixed at creation. The id is unique in the process and never reused.
class RenderTexture {
  public:
    RenderTexture(std::string name, int width, int height);

    /// A new render texture of the given size (at least 1 x 1).
    static std::shared_ptr<RenderTexture> Create(std::string name, int width, int height);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int id_;
    std::string name_;
    int width_;
    int height_;
};

}  // namespace pelmora
