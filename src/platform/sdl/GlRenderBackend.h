// The OpenGL backend: draws every camera (render targets first), its sky, meshes, 3D text and particles,
// then the interface over the screen.
#pragma once

#include "platform/render/RenderBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pelmora {

class Engine;

/// Needs a current OpenGL 3.3 core context (SdlWindow) for its whole life.
class GlRenderBackend : public RenderBackend {
  public:
    GlRenderBackend();
    ~GlRenderBackend() override;

    /// Builds shaders, geometry and the font atlas (fonts from fontFolder); false with a reason.
    bool Init(const std::filesystem::path& fontFolder, std::string& error);
    bool drawsFrames() const override { return true; }
    void Render(Renderer& renderer) override;
    RenderStats stats() const override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pelmora
