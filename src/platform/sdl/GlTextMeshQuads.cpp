// Text mesh quads: layout, the placement for the camera, the plate as a rounded rectangle cut from the
// atlas's soft dot (corners from its quarters, edges from its middle rows), then the glyphs.
#include "platform/sdl/GlTextMeshQuads.h"

#include "platform/render/TextMesh.h"
#include "platform/sdl/GlFontAtlas.h"
#include "platform/sdl/GlQuadBatch.h"

#include <algorithm>

namespace pelmora {
namespace {

// Plate sizes in font sizes: room round the glyphs' ink, the corners' radius and the rim's width.
constexpr float kPlatePadX = 0.32f;
constexpr float kPlatePadY = 0.22f;
constexpr float kPlateRadius = 0.3f;
constexpr float kPlateRim = 0.07f;

GlAlign Along(int i) {
    return i == 0 ? GlAlign::Start : i == 1 ? GlAlign::Center : GlAlign::End;
}

GlAlign LineAlign(TextLineAlignment alignment) {
    switch (alignment) {
        case TextLineAlignment::Left:
            return GlAlign::Start;
        case TextLineAlignment::Center:
            return GlAlign::Center;
        default:
            return GlAlign::End;
    }
}

bool HasPlate(const TextMesh& text) {
    return text.plateColor.a > 0.0f || text.plateEdgeColor.a > 0.0f;
}

}  // namespace

const std::vector<GlWorldQuad>& GlTextMeshQuads::Build(GlFontAtlas& atlas, const TextMesh& text,
                                                       const Camera& camera) {
    quads_.clear();
    glyphs_ = 0;
    if (text.text.empty()) return quads_;
    pieces_.clear();
    pieces_.push_back({&text.text, text.color, text.worldFontSize(), text.bold, -1});
    const int column = static_cast<int>(text.anchor) % 3;
    const int row = static_cast<int>(text.anchor) / 3;
    // A box of no size at the origin: the anchor alone decides where the block sits.
    const std::vector<GlLaidQuad>& laid = layout_.Layout(atlas, pieces_, GlTextLayout::Box{}, Along(column),
                                                         LineAlign(text.alignment), Along(row), false);
    if (laid.empty()) return quads_;
    Vector2 inkMin = laid.front().min, inkMax = laid.front().max;
    for (const GlLaidQuad& q : laid) {
        inkMin = glm::min(inkMin, q.min);
        inkMax = glm::max(inkMax, q.max);
    }
    const bool plate = HasPlate(text);
    const Vector2 pad = plate ? Vector2(kPlatePadX, kPlatePadY) * text.worldFontSize() : Vector2(0.0f);
    placement_ = text.PlaceFor(camera, inkMin - pad, inkMax + pad);
    if (!placement_.visible) return quads_;
    if (plate) AddPlate(atlas, text, inkMin - pad, inkMax + pad);
    for (const GlLaidQuad& q : laid) AddRect(q.min, q.max, q.uv0, q.uv1, q.color);
    glyphs_ = static_cast<int>(laid.size());
    return quads_;
}

void GlTextMeshQuads::AddPlate(const GlFontAtlas& atlas, const TextMesh& text, const Vector2& min,
                               const Vector2& max) {
    const float size = text.worldFontSize();
    const float radius = kPlateRadius * size;
    if (text.plateEdgeColor.a <= 0.0f) {
        AddRoundedRect(atlas, min, max, radius, text.plateColor);
        return;
    }
    const float rim = kPlateRim * size;
    AddRoundedRect(atlas, min, max, radius, text.plateEdgeColor);
    AddRoundedRect(atlas, min + rim, max - rim, radius - rim, text.plateColor);
}

void GlTextMeshQuads::AddRoundedRect(const GlFontAtlas& atlas, Vector2 min, Vector2 max, float radius,
                                     const Color& color) {
    if (color.a <= 0.0f) return;
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
    const Vector2 d0 = atlas.dotUv0(), d1 = atlas.dotUv1();
    const Vector2 mid = 0.5f * (d0 + d1);
    // Three columns and three rows: the outer ones a radius wide, read from the dot's outer halves.
    const float xs[4] = {min.x, min.x + r, max.x - r, max.x};
    const float ys[4] = {max.y, max.y - r, min.y + r, min.y};  // top down, as the dot's rows run
    const float us[4] = {d0.x, mid.x, mid.x, d1.x};
    const float vs[4] = {d0.y, mid.y, mid.y, d1.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j] <= ys[j + 1]) continue;
            const bool flat = i == 1 && j == 1;
            AddRect({xs[i], ys[j + 1]}, {xs[i + 1], ys[j]},
                    flat ? GlQuadBatch::kFlatUv : Vector2(us[i], vs[j]),
                    flat ? GlQuadBatch::kFlatUv : Vector2(us[i + 1], vs[j + 1]), color);
        }
    }
}

void GlTextMeshQuads::AddRect(const Vector2& min, const Vector2& max, const Vector2& uv0, const Vector2& uv1,
                              const Color& color) {
    const TextMesh::Placement& p = placement_;
    const auto at = [&p](float x, float y) { return p.origin + x * p.right + y * p.up; };
    quads_.push_back(
        {{at(min.x, max.y), at(max.x, max.y), at(max.x, min.y), at(min.x, min.y)}, uv0, uv1, color});
}

}  // namespace pelmora
