// Textured, coloured quads (text, particles, interface) gathered per frame and drawn in few calls.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/sdl/GlProgram.h"

#include <string>
#include <vector>

namespace pelmora {

struct GlQuadVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

/// Quads are added between Clear and Upload; DrawRange then draws any run of them with the texture
/// bound by the caller. Storage is kept between frames.
class GlQuadBatch {
  public:
    /// uv of flat-coloured quads: no texture is read for them.
    static constexpr Vector2 kFlatUv{-1.0f, -1.0f};

    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    bool Init(std::string& error);
    void Clear() { vertices_.clear(); }
    /// Corners counter-clockwise from the one at uv0 (uv0 = u0 v0, then u1 v0, u1 v1, u0 v1).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector2& uv0,
                 const Vector2& uv1, const Color& color);
    /// An axis-aligned quad in the x-y plane; uv0 belongs to the top-left corner.
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uv0, const Vector2& uv1,
                 const Color& color);
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
    /// Sends the quads to the GPU and sets the transform; coverage: the texture holds coverage in red.
    void Upload(const Matrix4x4& transform);
    /// Draws quads [first, first + count) with the texture on unit 0.
    void DrawRange(int first, int count, bool coverage);

  private:
    GlProgram program_;
    int uTransform_ = -1, uCoverage_ = -1, uTexture_ = -1;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int indexedQuads_ = 0;
    std::vector<GlQuadVertex> vertices_;
    std::vector<unsigned> indices_;
};

}  // namespace pelmora
