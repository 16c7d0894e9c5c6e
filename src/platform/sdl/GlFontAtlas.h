// Glyphs of the game's two fonts (regular and bold), rasterised on first use into one GL texture.
#pragma once

#include "platform/math/MathTypes.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelmora {

/// One glyph at the atlas's base pixel size: where its cell lies in the atlas (uv), where the cell
/// sits relative to the pen (x) and the line top (y, down), and how far the pen moves.
struct GlGlyph {
    Vector2 uv0{0.0f}, uv1{0.0f};
    float offsetX = 0.0f, offsetY = 0.0f;
    float width = 0.0f, height = 0.0f;
    float advance = 0.0f;
};

/// Coverage is stored in one channel; the atlas also holds a soft dot for particles.
class GlFontAtlas {
  public:
    static constexpr float kBaseSize = 64.0f;

    GlFontAtlas() = default;
    ~GlFontAtlas();
    GlFontAtlas(const GlFontAtlas&) = delete;
    GlFontAtlas& operator=(const GlFontAtlas&) = delete;

    /// Opens data/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf; false with a reason. Needs no GL context
    /// (the texture is made at the first Bind), so text can be measured and laid out without a window.
    bool Init(const std::filesystem::path& fontFolder, std::string& error);
    /// The glyph of a code point (a missing one falls back to '?').
    const GlGlyph& Glyph(char32_t codePoint, bool bold);
    /// Line advance and ascent at the base size.
    float lineSkip() const { return lineSkip_; }
    float ascent() const { return ascent_; }
    /// Corners of a soft round dot (particles).
    Vector2 dotUv0() const { return dotUv0_; }
    Vector2 dotUv1() const { return dotUv1_; }
    /// Uploads the region changed since the last call (all mip levels) and binds the texture to unit 0.
    void Bind();

  private:
    const GlGlyph& Rasterise(char32_t codePoint, bool bold);
    bool Reserve(int width, int height, int& x, int& y);
    void CreateTexture();
    void MarkDirty(int x, int y, int width, int height);
    void UploadLevel(int level, int x0, int y0, int x1, int y1);

    void* fonts_[2] = {nullptr, nullptr};
    std::unordered_map<char32_t, GlGlyph> glyphs_[2];
    std::vector<unsigned char> pixels_;
    // Mip levels 1, 2, ... kept here so a new glyph updates only its own corner of each level.
    std::vector<std::vector<unsigned char>> smaller_;
    int size_ = 1024;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    // The changed region of level 0, [x0, x1) by [y0, y1); empty when x0 >= x1.
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    unsigned texture_ = 0;
    float lineSkip_ = kBaseSize;
    float ascent_ = kBaseSize;
    Vector2 dotUv0_{0.0f}, dotUv1_{0.0f};
    void AddDot();
};

/// Decodes the next UTF-8 code point of text at i (advancing i); malformed bytes give U+FFFD.
char32_t NextCodePoint(const std::string& text, size_t& i);

}  // namespace pelmora
