// The contract between the renderer and whatever draws: the OpenGL window backend or nothing at all.
#pragma once

namespace pelmora {

class Renderer;

/// Per-frame statistics of a drawing backend.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int textGlyphs = 0;
    int uiItems = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// False for a backend that draws nothing; the renderer then skips every per-frame step.
    virtual bool drawsFrames() const = 0;
    /// Draws the scene the renderer holds (cameras, meshes, text, particles, interface) for one frame.
    virtual void Render(Renderer& renderer) = 0;
    /// Statistics of the last drawn frame.
    virtual RenderStats stats() const { return {}; }
};

}  // namespace pelmora
