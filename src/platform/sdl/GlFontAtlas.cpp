// Lazy glyph atlas over SDL2_ttf: shelf packing, one-channel coverage, mipmapped for distant 3D text.
// The mip levels are box-filtered here for the changed region only: the driver's glGenerateMipmap
// redoes the whole 1024 x 1024 texture and costs over 100 ms on a software renderer.
#include "platform/sdl/GlFontAtlas.h"

#include "platform/core/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include "platform/sdl/GlApi.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {
// Rasterises characters on demand into a CPU copy of the atlas and sends only the changed
// rectangle to GL. Glyph looks in the cache, and on a miss Rasterise reserves a cell, copies the
// coverage and marks the cell dirty. Bind then uploads that rectangle and rebuilds the same area
// of every smaller level. Init must succeed before glyphs are requested, and glyphs needed for a
// draw must be requested before Bind, or their pixels are not yet in the texture.
constexpr int kPadding = 3;  // keeps neighbours apart at the smaller mip levels
TTF_Font* Font(void* handle) {
    return static_cast<TTF_Font*>(handle);
}

// Averages 2 x 2 texels of the level above into [x0, x1) by [y0, y1) of the level below.
void Downsample(const std::vector<unsigned char>& above, int aboveSize, std::vector<unsigned char>& below,
                int x0, int y0, int x1, int y1) {
    const int size = aboveSize / 2;
    for (int y = y0; y < y1; ++y) {
        const unsigned char* a = above.data() + static_cast<size_t>(2 * y) * aboveSize;
        const unsigned char* b = a + aboveSize;
        unsigned char* out = below.data() + static_cast<size_t>(y) * size;
        for (int x = x0; x < x1; ++x) {
            // Adding 2 rounds to nearest instead of down: texels 255, 255, 0, 0 give 512 / 4 =
            // 128.
            out[x] = static_cast<unsigned char>((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) / 4);
        }
    }
}
}  // namespace

// Needs i below text.size(), since the lead byte is read before any length check.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A stray continuation byte (0x80 to 0xBF) is consumed alone, so the caller still moves
    // forward.
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 5, 4 or 3 bits for 1, 2 or 3 continuation
    // bytes. For C3 A9 this gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so the next call starts decoding at it.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// Fonts must be closed before TTF_Quit. The GL context has to be current only if a Bind has
// created the texture.
GlFontAtlas::~GlFontAtlas() {
    for (void* f : fonts_) {
        if (f) TTF_CloseFont(Font(f));
    }
    if (texture_) glDeleteTextures(1, &texture_);
    if (TTF_WasInit()) TTF_Quit();
}

bool GlFontAtlas::Init(const std::filesystem::path& fontFolder, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("can't start SDL_ttf (") + TTF_GetError() + ")";
        return false;
    }
    const char* names[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path path = fontFolder / names[i];
        fonts_[i] = TTF_OpenFont(path.string().c_str(), static_cast<int>(kBaseSize));
        if (!fonts_[i]) {
            error = "can't open the font " + path.string() + " (" + TTF_GetError() +
                    "); the data folder is incomplete";
            return false;
        }
    }
    // Both line metrics come from the regular font and serve bold text too.
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(Font(fonts_[0])));
    ascent_ = static_cast<float>(TTF_FontAscent(Font(fonts_[0])));
    pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
    // The pixel store must have its size by now, as the dot is written straight into it.
    AddDot();
    return true;
}

void GlFontAtlas::CreateTexture() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes. The default alignment of 4 would misread the levels whose
    // rows are 2 and 1 bytes wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    // The chain runs from 512 down to 1, ten levels, because mipmapped filtering needs a complete
    // chain. The levels start as zeros; the dirty region still pending at the first Bind fills
    // them in.
    for (int level = 1, size = size_ / 2; size >= 1; ++level, size /= 2) {
        smaller_.emplace_back(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     smaller_.back().data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlFontAtlas::AddDot() {
    constexpr int kDot = 32;
    int x = 0, y = 0;
    Reserve(kDot, kDot, x, y);
    for (int row = 0; row < kDot; ++row) {
        for (int col = 0; col < kDot; ++col) {
            const float dx = (static_cast<float>(col) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(row) + 0.5f) / kDot * 2.0f - 1.0f;
            // Coverage is full out to 0.75 of the radius and then falls linearly to 0 at the rim:
            // at 0.875 it is 0.5, stored as 127.
            const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
            pixels_[static_cast<size_t>((y + row) * size_ + x + col)] =
                static_cast<unsigned char>(edge * 255.0f);
        }
    }
    const auto s = static_cast<float>(size_);
    dotUv0_ = {static_cast<float>(x) / s, static_cast<float>(y) / s};
    dotUv1_ = {static_cast<float>(x + kDot) / s, static_cast<float>(y + kDot) / s};
    MarkDirty(x, y, kDot, kDot);
}

// Grows one bounding rectangle around all changes since the last Bind. Two distant cells therefore
// also cover the area between them, which costs upload time but not correctness.
void GlFontAtlas::MarkDirty(int x, int y, int width, int height) {
    const bool clean = dirtyX0_ >= dirtyX1_;
    dirtyX0_ = clean ? x : std::min(dirtyX0_, x);
    dirtyY0_ = clean ? y : std::min(dirtyY0_, y);
    dirtyX1_ = clean ? x + width : std::max(dirtyX1_, x + width);
    dirtyY1_ = clean ? y + height : std::max(dirtyY1_, y + height);
}

// Fills shelves left to right and top to bottom, each as tall as its tallest cell. The first
// reservation, the 32-pixel dot, lands at (3, 3) and moves shelfX_ to 35, so the next cell starts
// at x = 38. Space is never given back; on false, x and y are left unset.
bool GlFontAtlas::Reserve(int width, int height, int& x, int& y) {
    if (shelfX_ + width + kPadding > size_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > size_) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// The returned reference stays valid while other glyphs are added, because unordered_map does not
// move its elements when it grows.
const GlGlyph& GlFontAtlas::Glyph(char32_t codePoint, bool bold) {
    auto& table = glyphs_[bold ? 1 : 0];
    if (auto it = table.find(codePoint); it != table.end()) return it->second;
    return Rasterise(codePoint, bold);
}

const GlGlyph& GlFontAtlas::Rasterise(char32_t codePoint, bool bold) {
    auto& table = glyphs_[bold ? 1 : 0];
    TTF_Font* font = Font(fonts_[bold ? 1 : 0]);
    const bool known = codePoint <= 0xFFFF && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint));
    // A missing character is cached as a copy of the '?' glyph, so it is looked up only once. '?'
    // itself is excluded, or a font without it would recurse forever.
    if (!known && codePoint != U'?') return table[codePoint] = Glyph(U'?', bold);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance);
    GlGlyph glyph;
    glyph.advance = static_cast<float>(advance);
    // A space has no picture, only an advance.
    SDL_Surface* cell = codePoint == U' ' ? nullptr
                                          : TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint),
                                                                      {255, 255, 255, 255});
    int x = 0, y = 0;
    if (cell && Reserve(cell->w, cell->h, x, y)) {
        for (int row = 0; row < cell->h; ++row) {
            const auto* src =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cell->pixels) + row * cell->pitch);
            for (int col = 0; col < cell->w; ++col) {
                // The blended surface is 32-bit ARGB with the coverage in alpha, the top byte; the
                // white colour bits are dropped.
                pixels_[static_cast<size_t>((y + row) * size_ + x + col)] =
                    static_cast<unsigned char>(src[col] >> 24);
            }
        }
        const auto s = static_cast<float>(size_);
        glyph.uv0 = {static_cast<float>(x) / s, static_cast<float>(y) / s};
        glyph.uv1 = {static_cast<float>(x + cell->w) / s, static_cast<float>(y + cell->h) / s};
        glyph.width = static_cast<float>(cell->w);
        glyph.height = static_cast<float>(cell->h);
        // A glyph that reaches left of the pen moves its cell by that much: minX -2 gives -2,
        // while minX 3 gives 0.
        glyph.offsetX = static_cast<float>(std::min(0, minX));
        MarkDirty(x, y, cell->w, cell->h);
    } else if (cell) {
        Debug::LogWarning("The glyph atlas is full; some characters are not shown");
    }
    if (cell) SDL_FreeSurface(cell);
    // A glyph that found no room is cached too, with zero size but its real advance: the text
    // keeps its spacing and the warning is not repeated for that character.
    return table[codePoint] = glyph;
}

void GlFontAtlas::Bind() {
    glActiveTexture(GL_TEXTURE0);
    if (!texture_) CreateTexture();
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (dirtyX0_ >= dirtyX1_) return;
    int x0 = dirtyX0_, y0 = dirtyY0_, x1 = dirtyX1_, y1 = dirtyY1_;
    UploadLevel(0, x0, y0, x1, y1);
    // Levels must go in ascending order, since each is averaged from the one just updated. A
    // change over [3, 35) becomes [1, 18), then [0, 9), then [0, 5).
    for (int level = 1; level <= static_cast<int>(smaller_.size()); ++level) {
        // Each texel below covers two by two above: the region halves, rounded outwards.
        x0 /= 2;
        y0 /= 2;
        x1 = (x1 + 1) / 2;
        y1 = (y1 + 1) / 2;
        const std::vector<unsigned char>& above = level == 1 ? pixels_ : smaller_[level - 2];
        Downsample(above, size_ >> (level - 1), smaller_[level - 1], x0, y0, x1, y1);
        UploadLevel(level, x0, y0, x1, y1);
    }
    // Clearing the x range is enough, because emptiness is judged by x alone and MarkDirty
    // overwrites y when the region is empty.
    dirtyX0_ = dirtyX1_ = 0;
}

void GlFontAtlas::UploadLevel(int level, int x0, int y0, int x1, int y1) {
    const int size = size_ >> level;
    const unsigned char* pixels = level == 0 ? pixels_.data() : smaller_[level - 1].data();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The row length tells GL to step a full atlas row between the rows of the sub-rectangle, so
    // no temporary copy is needed. It is put back to 0 afterwards, or later uploads elsewhere
    // would read with the wrong stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
    glTexSubImage2D(GL_TEXTURE_2D, level, x0, y0, x1 - x0, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                    pixels + static_cast<size_t>(y0) * size + x0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace pelmora
