// Text layout: items (glyphs and icons) with advances, greedy line breaking, then placement.
#include "platform/sdl/GlTextLayout.h"

#include "platform/sdl/GlFontAtlas.h"

#include <algorithm>

namespace pelmora {
namespace {

// Turns styled pieces into placed quads in three steps that share the member vectors: Collect
// flattens the pieces into items with advances, BreakLines groups the items into index ranges, and
// Place writes a quad for each visible item. Items name their piece by index, so the three steps
// must get the same pieces. Layout runs them in that order and, when the text has to shrink, runs
// them again on a scaled copy, because advances and breaks depend on the size.
constexpr char32_t kIcon = 0xFFFFFFFF;  // item code of an inline icon

float Aligned(GlAlign align, float start, float room) {
    switch (align) {
        case GlAlign::Start:
            return start;
        case GlAlign::Center:
            return start + room * 0.5f;
        default:
            return start + room;
    }
}

}  // namespace

void GlTextLayout::Collect(GlFontAtlas& atlas, const std::vector<GlTextPiece>& pieces) {
    items_.clear();
    for (size_t p = 0; p < pieces.size(); ++p) {
        const GlTextPiece& piece = pieces[p];
        if (piece.icon >= 0) {
            items_.push_back({kIcon, static_cast<int>(p), piece.size});
            continue;
        }
        if (!piece.text) continue;
        const float scale = piece.size / GlFontAtlas::kBaseSize;
        // NextCodePoint moves i past the bytes it reads, so the loop has no step of its own.
        for (size_t i = 0; i < piece.text->size();) {
            const char32_t cp = NextCodePoint(*piece.text, i);
            // Advances are scaled from the atlas's base size. A newline stays as an item of no
            // width so that BreakLines can see it.
            const float advance = cp == U'\n' ? 0.0f : atlas.Glyph(cp, piece.bold).advance * scale;
            items_.push_back({cp, static_cast<int>(p), advance});
        }
    }
}

void GlTextLayout::BreakLines(const std::vector<GlTextPiece>& pieces, float maxWidth, float ascentRatio,
                              float skipRatio) {
    lines_.clear();
    Line line;
    size_t lastSpace = SIZE_MAX;
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        line.width = 0.0f;
        for (size_t k = line.begin; k < end; ++k) line.width += items_[k].advance;
        if (line.height == 0.0f) {
            const float size =
                pieces.empty()
                    ? 0.0f
                    : pieces[items_.empty() ? 0 : items_[std::min(end, items_.size() - 1)].piece].size;
            line.height = size * skipRatio;
            line.ascent = size * ascentRatio;
        }
        lines_.push_back(line);
        line = Line{};
        line.begin = next;
        lastSpace = SIZE_MAX;
    };
    float width = 0.0f;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.codePoint == U'\n') {
            finish(i, i + 1);
            width = 0.0f;
            continue;
        }
        if (maxWidth > 0.0f && width + item.advance > maxWidth && item.codePoint != U' ' && i > line.begin) {
            const size_t breakAt = lastSpace != SIZE_MAX ? lastSpace : i;
            finish(breakAt, lastSpace != SIZE_MAX ? lastSpace + 1 : i);
            width = 0.0f;
            for (size_t k = line.begin; k <= i; ++k) width += items_[k].advance;
        } else {
            width += item.advance;
        }
        if (item.codePoint == U' ') lastSpace = i;
        const float size = pieces[static_cast<size_t>(item.piece)].size;
        line.height = std::max(line.height, size * (item.codePoint == kIcon ? 1.0f : skipRatio));
        line.ascent = std::max(line.ascent, size * (item.codePoint == kIcon ? 0.8f : ascentRatio));
    }
    finish(items_.size(), items_.size());
    // Trailing spaces take no room when aligning.
    for (Line& l : lines_) {
        for (size_t k = l.end; k > l.begin && items_[k - 1].codePoint == U' '; --k)
            l.width -= items_[k - 1].advance;
    }
}

void GlTextLayout::Place(GlFontAtlas& atlas, const std::vector<GlTextPiece>& pieces, const Box& box,
                         GlAlign block, GlAlign lineAlign, GlAlign vertical) {
    float blockWidth = 0.0f, blockHeight = 0.0f;
    for (const Line& l : lines_) {
        blockWidth = std::max(blockWidth, l.width);
        blockHeight += l.height;
    }
    const float left = Aligned(block, box.origin.x, box.size.x - blockWidth);
    // Vertical: Start is the top of the box.
    float top = Aligned(vertical, box.origin.y + box.size.y, -(box.size.y - blockHeight));
    for (const Line& l : lines_) {
        float pen = Aligned(lineAlign, left, blockWidth - l.width);
        const float baseline = top - l.ascent;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& item = items_[k];
            const GlTextPiece& piece = pieces[static_cast<size_t>(item.piece)];
            if (item.codePoint == kIcon) {
                const float s = piece.size;
                quads_.push_back({{pen, baseline - 0.2f * s},
                                  {pen + s, baseline + 0.8f * s},
                                  {0, 0},
                                  {1, 1},
                                  piece.color,
                                  piece.icon});
            } else if (item.codePoint != U' ') {
                const GlGlyph& g = atlas.Glyph(item.codePoint, piece.bold);
                const float scale = piece.size / GlFontAtlas::kBaseSize;
                const float cellTop = baseline + atlas.ascent() * scale;
                const Vector2 min(pen + g.offsetX * scale, cellTop - g.height * scale);
                quads_.push_back({min, {min.x + g.width * scale, cellTop}, g.uv0, g.uv1, piece.color, -1});
            }
            pen += item.advance;
        }
        top -= l.height;
    }
}

const std::vector<GlLaidQuad>& GlTextLayout::Layout(GlFontAtlas& atlas,
                                                    const std::vector<GlTextPiece>& pieces, const Box& box,
                                                    GlAlign block, GlAlign line, GlAlign vertical, bool wrap,
                                                    bool shrinkToFit) {
    quads_.clear();
    Collect(atlas, pieces);
    if (items_.empty()) return quads_;
    const float ascentRatio = atlas.ascent() / GlFontAtlas::kBaseSize;
    const float skipRatio = atlas.lineSkip() / GlFontAtlas::kBaseSize;
    BreakLines(pieces, wrap ? box.size.x : 0.0f, ascentRatio, skipRatio);
    const float shrink = shrinkToFit ? FitScale(box) : 1.0f;
    if (shrink >= 1.0f) {
        Place(atlas, pieces, box, block, line, vertical);
        return quads_;
    }
    // Advances scale with the size, so lines that do not wrap fit after one pass at the scaled size.
    scaled_ = pieces;
    for (GlTextPiece& piece : scaled_) piece.size *= shrink;
    Collect(atlas, scaled_);
    BreakLines(scaled_, wrap ? box.size.x : 0.0f, ascentRatio, skipRatio);
    Place(atlas, scaled_, box, block, line, vertical);
    return quads_;
}

float GlTextLayout::FitScale(const Box& box) const {
    float width = 0.0f, height = 0.0f;
    for (const Line& l : lines_) {
        width = std::max(width, l.width);
        height += l.height;
    }
    float scale = 1.0f;
    if (width > box.size.x && width > 0.0f) scale = box.size.x / width;
    if (height > box.size.y && height > 0.0f) scale = std::min(scale, box.size.y / height);
    return scale;
}

}  // namespace pelmora
