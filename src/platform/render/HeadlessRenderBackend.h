// The backend of headless runs and tests: draws nothing and does no work per frame.
#pragma once

#include "platform/render/RenderBackend.h"

namespace pelmora {

class HeadlessRenderBackend : public RenderBackend {
  public:
    bool drawsFrames() const override { return false; }
    void Render(Renderer& /*renderer*/) override {}
};

}  // namespace pelmora
