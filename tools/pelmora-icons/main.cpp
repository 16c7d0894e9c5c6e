// pelmora-icons: the desktop icons, drawn from one of the game's own pictures (a pack picture of a girl):
// her whole figure on the large icons and her head alone on the small ones, where a figure would be a
// smudge, each on a rounded tile.  Usage: pelmora-icons PICTURE OUT_DIR
// writes OUT_DIR/hicolor/<N>x<N>/apps/pelmora.png for every size desktops look up.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::array kSizes = {16, 22, 24, 32, 48, 64, 128, 256};
// Up to this size the icon shows her head: the top of the picture, crown to chin.
constexpr int kHeadOnlyUpTo = 48;

// Premultiplied RGBA in 0..1, rows top-down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;
    float* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const float* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Image Blank(int width, int height) {
    return Image{width, height, std::vector<float>(static_cast<size_t>(width) * height * 4, 0.0f)};
}

// A part of a picture, in its pixels.
struct Box {
    float x, y, width, height;
};

bool Load(const fs::path& file, Image& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "can't read " + file.string() + " (" + IMG_GetError() + ")";
        return false;
    }
    out = Blank(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const unsigned char* p = row + x * 4;
            const float alpha = p[3] / 255.0f;
            float* q = out.at(x, y);
            for (int c = 0; c < 3; ++c) q[c] = p[c] / 255.0f * alpha;
            q[3] = alpha;
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool Save(const Image& image, const fs::path& file, std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < image.height; ++y) {
        auto* row = static_cast<unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            const float* p = image.at(x, y);
            const float alpha = std::clamp(p[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                const float straight = alpha > 0.0f ? p[c] / alpha : 0.0f;
                row[x * 4 + c] =
                    static_cast<unsigned char>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            }
            row[x * 4 + 3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
        }
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = "can't write " + file.string() + " (" + IMG_GetError() + ")";
    SDL_FreeSurface(surface);
    return ok;
}

// How much of each source pixel falls into each of `count` equal cells over [start, start + length):
// per cell, the pairs (source index, weight), weights adding up to 1.
struct Tap {
    int index;
    float weight;
};
std::vector<std::vector<Tap>> AreaTaps(float start, float length, int count, int sourceSize) {
    std::vector<std::vector<Tap>> cells(count);
    const float step = length / count;
    for (int i = 0; i < count; ++i) {
        const float from = start + i * step, to = from + step;
        for (int s = static_cast<int>(std::floor(from)); s < to; ++s) {
            const float cover = std::min(to, s + 1.0f) - std::max(from, static_cast<float>(s));
            if (cover > 0.0f && s >= 0 && s < sourceSize) cells[i].push_back({s, cover / step});
        }
    }
    return cells;
}

// The part `box` of `source` scaled to width x height, each pixel the average of the area it covers
// (sharp when shrinking, which is all the icons do).
Image Resample(const Image& source, const Box& box, int width, int height) {
    const auto columns = AreaTaps(box.x, box.width, width, source.width);
    const auto rows = AreaTaps(box.y, box.height, height, source.height);
    Image across = Blank(width, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x)
            for (const Tap& tap : columns[x])
                for (int c = 0; c < 4; ++c) across.at(x, y)[c] += source.at(tap.index, y)[c] * tap.weight;
    Image out = Blank(width, height);
    for (int y = 0; y < height; ++y)
        for (const Tap& tap : rows[y])
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c) out.at(x, y)[c] += across.at(x, tap.index)[c] * tap.weight;
    return out;
}

// The rounded tile: a light sky at the top to a deeper blue at the bottom, so the pink and gold of her
// picture stand out; edges anti-aliased by 4 x 4 samples a pixel.
Image Tile(int size) {
    constexpr int kSamples = 4;
    const float margin = size / 32.0f, radius = size * 0.2f;
    const float low = margin, high = size - margin;
    Image tile = Blank(size, size);
    for (int y = 0; y < size; ++y) {
        const float t = (y + 0.5f) / size;
        const float colour[3] = {0.55f - 0.30f * t, 0.85f - 0.28f * t, 0.98f - 0.10f * t};
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float px = x + (sx + 0.5f) / kSamples, py = y + (sy + 0.5f) / kSamples;
                    // Distance past the corner circle's centre, per axis (0 along the straight edges).
                    const float dx = std::max({low + radius - px, px - (high - radius), 0.0f});
                    const float dy = std::max({low + radius - py, py - (high - radius), 0.0f});
                    const bool inBox = px >= low && px <= high && py >= low && py <= high;
                    if (inBox && dx * dx + dy * dy <= radius * radius) ++inside;
                }
            }
            const float cover = static_cast<float>(inside) / (kSamples * kSamples);
            float* p = tile.at(x, y);
            for (int c = 0; c < 3; ++c) p[c] = colour[c] * cover;
            p[3] = cover;
        }
    }
    return tile;
}

// `top` over `bottom` at (left, upper), both premultiplied.
void Over(Image& bottom, const Image& top, int left, int upper) {
    for (int y = 0; y < top.height; ++y) {
        for (int x = 0; x < top.width; ++x) {
            const int bx = left + x, by = upper + y;
            if (bx < 0 || by < 0 || bx >= bottom.width || by >= bottom.height) continue;
            const float* t = top.at(x, y);
            float* b = bottom.at(bx, by);
            for (int c = 0; c < 4; ++c) b[c] = t[c] + b[c] * (1.0f - t[3]);
        }
    }
}

Image Icon(const Image& picture, int size) {
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    // The head with its crown or hat fills the top 55% of a pack picture, centred.
    const Box part = size <= kHeadOnlyUpTo ? Box{w * 0.2f, 0.0f, w * 0.6f, h * 0.6f} : Box{0.0f, 0.0f, w, h};
    const int inner = static_cast<int>(std::lround(size * (size <= kHeadOnlyUpTo ? 0.9f : 0.84f)));
    Image icon = Tile(size);
    const int offset = (size - inner) / 2;
    Over(icon, Resample(picture, part, inner, inner), offset, offset);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pelmora-icons PICTURE OUT_DIR\n";
        return 2;
    }
    std::string error;
    Image picture;
    if (!Load(argv[1], picture, error)) {
        std::cerr << "pelmora-icons: " << error << "\n";
        return 1;
    }
    for (const int size : kSizes) {
        const fs::path folder =
            fs::path(argv[2]) / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!Save(Icon(picture, size), folder / "pelmora.png", error)) {
            std::cerr << "pelmora-icons: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
