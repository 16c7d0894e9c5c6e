// Render texture ids come from one process-wide counter.
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace pelmora {
namespace {
// Numbers render textures from 0 upwards as they are constructed and raises a width or height
// below 1 to 1, so 0 x 40 becomes 1 x 40.
int nextRenderTextureId = 0;
}

RenderTexture::RenderTexture(std::string name, int width, int height)
    : id_(nextRenderTextureId++),
      name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(std::string name, int width, int height) {
    return std::make_shared<RenderTexture>(std::move(name), width, height);
}

}  // namespace pelmora
