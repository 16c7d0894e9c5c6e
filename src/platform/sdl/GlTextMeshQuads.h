// The world quads that draw one 3D text for one camera: its plate, then its glyphs.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/GlTextLayout.h"

#include <array>
#include <vector>

namespace pelmora {

class Camera;
class GlFontAtlas;

/// One quad in world space; corners run top left, top right, bottom right, bottom left as the text
/// reads, and uv0 belongs to the top-left one.
struct GlWorldQuad {
    std::array<Vector3, 4> corners;
    Vector2 uv0{0.0f}, uv1{0.0f};
    Color color;
};

/// Lays the text out and places it as the text mesh says for the camera. Needs no GL context, so what
/// a frame would draw can be measured headless. Keeps its storage between calls.
class GlTextMeshQuads {
  public:
    /// Empty when there is nothing to draw (no text, or a label the camera cannot show).
    const std::vector<GlWorldQuad>& Build(GlFontAtlas& atlas, const TextMesh& text, const Camera& camera);
    /// Glyph quads among the last built (the rest are the plate's).
    int glyphCount() const { return glyphs_; }

  private:
    void AddPlate(const GlFontAtlas& atlas, const TextMesh& text, const Vector2& min, const Vector2& max);
    void AddRoundedRect(const GlFontAtlas& atlas, Vector2 min, Vector2 max, float radius, const Color& color);
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uv0, const Vector2& uv1,
                 const Color& color);

    GlTextLayout layout_;
    std::vector<GlTextPiece> pieces_;
    std::vector<GlWorldQuad> quads_;
    TextMesh::Placement placement_;
    int glyphs_ = 0;
};

}  // namespace pelmora
