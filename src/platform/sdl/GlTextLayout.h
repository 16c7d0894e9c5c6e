// Lays styled text out in a box: line breaks, word wrap, per-line and block alignment, inline icons.
#pragma once

#include "platform/math/MathTypes.h"

#include <string>
#include <vector>

namespace pelmora {

class GlFontAtlas;

/// A run of one style; size is the font size in the units of the box. icon >= 0 makes it an inline
/// square of the line height instead of text (the caller's picture index).
struct GlTextPiece {
    const std::string* text = nullptr;
    Color color = Color::White();
    float size = 36.0f;
    bool bold = false;
    int icon = -1;
};

enum class GlAlign { Start, Center, End };

/// One glyph or icon placed in the box's units, y up; uv0 is the top-left of its atlas cell.
struct GlLaidQuad {
    Vector2 min{0.0f}, max{0.0f};
    Vector2 uv0{0.0f}, uv1{0.0f};
    Color color;
    int icon = -1;
};

/// Keeps its working storage between calls so steady frames do not allocate.
class GlTextLayout {
  public:
    struct Box {
        Vector2 origin{0.0f};  // bottom left
        Vector2 size{0.0f};
    };
    /// Lays pieces out; block places the text block in the box, line each line inside the block.
    /// With wrap, lines break at spaces (or inside a word longer than the box) to fit the box width.
    /// With shrinkToFit, text larger than the box is drawn smaller so that its lines fit the box.
    const std::vector<GlLaidQuad>& Layout(GlFontAtlas& atlas, const std::vector<GlTextPiece>& pieces,
                                          const Box& box, GlAlign block, GlAlign line, GlAlign vertical,
                                          bool wrap, bool shrinkToFit = false);

  private:
    struct Item {
        char32_t codePoint = 0;
        int piece = 0;
        float advance = 0.0f;
    };
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0.0f, height = 0.0f, ascent = 0.0f;
    };
    void Collect(GlFontAtlas& atlas, const std::vector<GlTextPiece>& pieces);
    void BreakLines(const std::vector<GlTextPiece>& pieces, float maxWidth, float ascentRatio,
                    float skipRatio);
    void Place(GlFontAtlas& atlas, const std::vector<GlTextPiece>& pieces, const Box& box, GlAlign block,
               GlAlign line, GlAlign vertical);

    /// The factor (at most 1) that makes the broken lines fit the box.
    float FitScale(const Box& box) const;

    std::vector<GlTextPiece> scaled_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<GlLaidQuad> quads_;
};

}  // namespace pelmora
