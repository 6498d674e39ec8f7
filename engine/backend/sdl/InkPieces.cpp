#include "engine/backend/sdl/InkPieces.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {

constexpr int kDiscSize = 128;
constexpr int kQuarter = kDiscSize / 2;
// A screen of shapes needs a few dozen masks of a few kB; one that keeps making
// new sizes (a tween) starts afresh past these.
constexpr std::size_t kMostMaskBytes = 256 << 10;
constexpr std::size_t kMostTextures = 256;

SDL_Surface* discPixels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    constexpr float r = kDiscSize * 0.5f, rim = 1.5f;
    for (int y = 0; y < kDiscSize; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kDiscSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d2 = dx * dx + dy * dy;
            // Only the rim's pixels need the distance; the rest are clear or whole.
            Uint8 alpha = d2 >= r * r ? 0 : 255;
            if (d2 < r * r && d2 > (r - rim) * (r - rim))
                alpha = static_cast<Uint8>(std::lround(std::clamp((r - std::hypot(dx, dy)) / rim, 0.0f, 1.0f) * 255));
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = alpha;
        }
    }
    return s;
}

// The disc's coverage at a point of its square, as discPixels() holds it at each pixel's
// centre: a piece is sampled where a linear stretch of those pixels would sample, without
// stretching a surface for it.
std::uint8_t discCoverage(float u, float v) {
    constexpr float r = kDiscSize * 0.5f, rim = 1.5f;
    const float d2 = (u - r) * (u - r) + (v - r) * (v - r);
    if (d2 >= r * r) return 0;
    if (d2 <= (r - rim) * (r - rim)) return 255;
    return static_cast<std::uint8_t>(std::lround(std::clamp((r - std::sqrt(d2)) / rim, 0.0f, 1.0f) * 255));
}

SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* s) {
    // In the target's own format, so that software blits need no conversion.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTextureFromSurface(renderer, argb) : nullptr;
    if (argb) SDL_FreeSurface(argb);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

}  // namespace

InkPieces::InkPieces(SDL_Renderer* renderer) : renderer_(renderer), pixels_(discPixels()) {
    if (pixels_) disc_ = textureOf(renderer_, pixels_);
}

InkPieces::~InkPieces() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t);
    if (disc_) SDL_DestroyTexture(disc_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

InkPieces::Piece InkPieces::piece(const SDL_Rect& src, int width, int height, bool flipX, bool flipY) {
    if (!pixels_ || width <= 0 || height <= 0 || width > 4096 || height > 4096) return {};
    SDL_Rect from = src;
    // Any quarter of the disc is the upper left one mirrored.
    if (src.w == kQuarter && src.h == kQuarter && src.x % kQuarter == 0 && src.y % kQuarter == 0 && src.x <= kQuarter &&
        src.y <= kQuarter) {
        flipX ^= src.x == kQuarter;
        flipY ^= src.y == kQuarter;
        from.x = from.y = 0;
    }
    const MaskKey key{from.x, from.y, from.w, from.h, width, height};
    auto found = masks_.find(key);
    if (found == masks_.end()) {
        const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (maskBytes_ > kMostMaskBytes) {
            for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
            textures_.clear();
            masks_.clear();
            maskBytes_ = 0;
        }
        std::vector<std::uint8_t> alpha(size);
        // Output pixel centres mapped into the region, clamped to its edge pixels as a stretch clamps.
        const float sx = static_cast<float>(from.w) / static_cast<float>(width),
                    sy = static_cast<float>(from.h) / static_cast<float>(height);
        auto inside = [](float t, int start, int length) {
            return std::clamp(t, static_cast<float>(start) + 0.5f, static_cast<float>(start + length) - 0.5f);
        };
        // Each row is clear outside the disc and whole well inside it: only the pixels
        // near its rim (with a margin for the clamping at the region's edges) are worked out.
        constexpr float r = kDiscSize * 0.5f, rim = 1.5f;
        const int margin = 2 + static_cast<int>(std::ceil(0.5f / sx));
        auto column = [&](float u) { return (u - static_cast<float>(from.x)) / sx - 0.5f; };
        auto clampX = [width](float x) { return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(width))); };
        for (int y = 0; y < height; ++y) {
            const float v = inside(static_cast<float>(from.y) + (static_cast<float>(y) + 0.5f) * sy, from.y, from.h);
            const float dy2 = (v - r) * (v - r);
            if (dy2 >= r * r) continue;  // clear
            std::uint8_t* row = &alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
            auto work = [&](int x0, int x1) {
                for (int x = x0; x < x1; ++x)
                    row[x] = discCoverage(
                        inside(static_cast<float>(from.x) + (static_cast<float>(x) + 0.5f) * sx, from.x, from.w), v);
            };
            const float outer = std::sqrt(r * r - dy2);
            const float inner2 = (r - rim) * (r - rim) - dy2;
            const int a = clampX(std::floor(column(r - outer)) - static_cast<float>(margin)),
                      d = clampX(std::ceil(column(r + outer)) + static_cast<float>(margin));
            if (inner2 <= 0) {
                work(a, d);
                continue;
            }
            const float inner = std::sqrt(inner2);
            const int b = std::max(a, clampX(std::ceil(column(r - inner)) + static_cast<float>(margin))),
                      c = std::min(d, clampX(std::floor(column(r + inner)) - static_cast<float>(margin)));
            if (b >= c) {
                work(a, d);
                continue;
            }
            work(a, b);
            std::fill(row + b, row + c, std::uint8_t{255});
            work(c, d);
        }
        found = masks_.emplace(key, Coverage(width, height, alpha)).first;
        maskBytes_ += found->second.bytes();
    }
    return Piece{&found->second, flipX, flipY};
}

SDL_Texture* InkPieces::texture(const SDL_Rect& src, int width, int height, SDL_Color color, bool flipX, bool flipY) {
    const Piece p = piece(src, width, height, flipX, flipY);
    if (!p.mask) return nullptr;
    const std::pair<const Coverage*, std::array<int, 2>> key{
        p.mask,
        {static_cast<int>(Uint32{color.r} << 24 | Uint32{color.g} << 16 | Uint32{color.b} << 8 | color.a),
         p.flipX * 2 + p.flipY}};
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (textures_.size() >= kMostTextures) {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
        textures_.clear();
    }
    // The colour goes into every pixel, the coverage and the colour's alpha into their alpha.
    std::vector<Uint8> tinted(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        Uint8* out = &tinted[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            out[0] = color.r;
            out[1] = color.g;
            out[2] = color.b;
            const int coverage = p.mask->at(p.flipX ? width - 1 - x : x, p.flipY ? height - 1 - y : y);
            out[3] = static_cast<Uint8>((coverage * color.a + 127) / 255);
        }
    }
    SDL_Surface* done =
        SDL_CreateRGBSurfaceWithFormatFrom(tinted.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = done ? textureOf(renderer_, done) : nullptr;
    if (done) SDL_FreeSurface(done);
    if (t) textures_[key] = t;
    return t;
}

std::size_t InkPieces::bytes() const {
    std::size_t total = maskBytes_ + (pixels_ ? 2u * kDiscSize * kDiscSize * 4 : 0);  // the pixels and the texture
    for (const auto& [key, t] : textures_)
        total += static_cast<std::size_t>(key.first->width()) * static_cast<std::size_t>(key.first->height()) * 4;
    return total;
}

}  // namespace engine::sdl
