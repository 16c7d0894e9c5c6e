// Interface painting: quads in window pixels, batched while the texture stays the same.
#include "platform/sdl/GlUiPainter.h"

#include "platform/sdl/GlFontAtlas.h"
#include "platform/sdl/GlPictureCache.h"
#include "platform/ui/UiDrawList.h"

#include "platform/sdl/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace pelmora {
namespace {

// Horizontal and vertical parts of an alignment.
GlAlign Horizontal(TextAlignment a) {
    // The enum's values are read as a grid of three columns counted row by row: value 5 gives
    // column 2 here, so End, and row 1 in Vertical, so Center. Reordering the enum would break
    // both helpers.
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? GlAlign::Start : column == 1 ? GlAlign::Center : GlAlign::End;
}
GlAlign Vertical(TextAlignment a) {
    const int row = static_cast<int>(a) / 3;
    return row == 0 ? GlAlign::Start : row == 1 ? GlAlign::Center : GlAlign::End;
}

Color Tinted(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Files the quad just added to the batch under the state it must be drawn with. It expects exactly
// one new quad since the previous call, so each AddRect is followed by one Extend.
void GlUiPainter::Extend(unsigned texture, bool coverage, bool blend) {
    const int last = batch_.quadCount() - 1;
    Segment* back = segments_.empty() ? nullptr : &segments_.back();
    // Only the newest segment can grow, because merging into an older one would change which quad
    // lies on top. The quad must also follow it directly: a segment with first 1 and count 2
    // accepts quad 3 and then has count 3.
    if (back && back->texture == texture && back->coverage == coverage && back->blend == blend &&
        back->first + back->count == last) {
        ++back->count;
        return;
    }
    segments_.push_back({texture, coverage, blend, last, 1});
}

void GlUiPainter::AddImage(const UiDrawItem& item, GlPictureCache& pictures,
                           const RenderTargetLookup& renderTargets, unsigned atlasTexture) {
    // Fill cuts the right edge and the u coordinate by the same share, so a picture is cropped,
    // not squeezed: at 0.25 a rectangle 200 wide covers 50 and shows the left quarter of its
    // texture.
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || item.color.a <= 0.0f) return;
    const Vector2 min(item.rect.x, item.rect.y);
    const Vector2 max(item.rect.x + item.rect.width * fill, item.rect.y + item.rect.height);
    unsigned texture = 0;
    Vector2 uv0(0.0f, 0.0f), uv1(fill, 1.0f);
    if (item.texture.renderTargetId >= 0) {
        texture = renderTargets(item.texture.renderTargetId);
        if (!texture) return;  // no camera has drawn into it yet
        uv0 = {0.0f, 1.0f};    // render targets are stored bottom row first
        uv1 = {fill, 0.0f};
    } else if (!item.texture.path.empty()) {
        texture = pictures.Get(item.texture.path);
    }
    // Reached with 0 when the item names neither a render target nor a path, or when the picture
    // lookup gave 0; the item then becomes a plain rectangle in its own colour. It is filed under
    // the atlas, so a translucent one can share a segment with neighbouring text.
    if (!texture) {
        batch_.AddRect(min, max, GlQuadBatch::kFlatUv, GlQuadBatch::kFlatUv, item.color);
        // Opaque flat rectangles skip blending, which is most of the fill cost under software GL.
        Extend(atlasTexture, true, item.color.a < 1.0f);
        return;
    }
    batch_.AddRect(min, max, uv0, uv1, item.color);
    // Textured images blend even when the item's alpha is 1, unlike the flat rectangles above.
    Extend(texture, false, true);
}

void GlUiPainter::AddText(const UiDrawItem& item, GlFontAtlas& atlas, GlPictureCache& pictures,
                          unsigned atlasTexture) {
    pieces_.clear();
    iconTextures_.clear();
    for (const TextRun& run : item.runs) {
        GlTextPiece piece{&run.text, Tinted(run.color, item.color), item.fontSize * run.sizeScale, run.bold,
                          -1};
        if (!run.icon.empty()) {
            piece.icon = static_cast<int>(iconTextures_.size());
            iconTextures_.push_back(run.icon.path.empty() ? 0u : pictures.Get(run.icon.path));
        }
        pieces_.push_back(piece);
    }
    const GlTextLayout::Box box{{item.rect.x, item.rect.y}, {item.rect.width, item.rect.height}};
    const GlAlign h = Horizontal(item.alignment);
    for (const GlLaidQuad& q :
         layout_.Layout(atlas, pieces_, box, h, h, Vertical(item.alignment), item.wrap, item.shrinkToFit)) {
        const unsigned icon = q.icon >= 0 ? iconTextures_[static_cast<size_t>(q.icon)] : 0u;
        if (q.icon >= 0 && icon) {
            batch_.AddRect(q.min, q.max, {0, 0}, {1, 1}, Tinted(Color::White(), item.color));
            Extend(icon, false, true);
        } else if (q.icon >= 0) {
            batch_.AddRect(q.min, q.max, GlQuadBatch::kFlatUv, GlQuadBatch::kFlatUv, q.color);
            Extend(atlasTexture, true, true);
        } else {
            batch_.AddRect(q.min, q.max, q.uv0, q.uv1, q.color);
            Extend(atlasTexture, true, true);
        }
    }
}

int GlUiPainter::Paint(const UiDrawList& list, int width, int height, GlFontAtlas& atlas,
                       GlPictureCache& pictures, const RenderTargetLookup& renderTargets) {
    batch_.Clear();
    segments_.clear();
    constexpr unsigned kAtlas = 0xFFFFFFFFu;  // stands for the atlas until it is bound
    for (const UiDrawItem& item : list.items) {
        if (item.kind == UiDrawItem::Kind::Image) {
            AddImage(item, pictures, renderTargets, kAtlas);
        } else {
            AddText(item, atlas, pictures, kAtlas);
        }
    }
    if (segments_.empty()) return 0;
    atlas.Bind();
    glDisable(GL_DEPTH_TEST);
    batch_.Upload(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)));
    for (const Segment& s : segments_) {
        if (s.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        if (s.texture == kAtlas) {
            atlas.Bind();
        } else {
            glBindTexture(GL_TEXTURE_2D, s.texture);
        }
        batch_.DrawRange(s.first, s.count, s.coverage);
    }
    return static_cast<int>(segments_.size());
}

}  // namespace pelmora
