#include "engine/backend/sdl/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/TextCache.h"
#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
constexpr int kEmojiSize = 109;   // the one bitmap size of Noto Color Emoji
constexpr int kLetterSize = 160;  // big enough to scale down cleanly
constexpr int kInkSize = 128;
enum Kind { kEmoji = 0, kSilhouette = 1, kLetter = 2 };

SDL_Surface* rgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return out;
}

void whiten(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
}

// The glyph's own bounds plus a small margin (text glyphs come with the line's spacing around them).
SDL_Surface* trimmed(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] > 8) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return s;
    int margin = std::max(2, (y1 - y0) / 16);
    SDL_Rect src{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, src.w + 2 * margin, src.h + 2 * margin, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return s;
    SDL_FillRect(out, nullptr, 0);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst{margin, margin, src.w, src.h};
    SDL_BlitSurface(s, &src, out, &dst);
    SDL_FreeSurface(s);
    return out;
}

// Each output pixel is the average of the source area it covers (alpha-weighted), one axis at a time.
// Multiplies the colour channels of an RGBA32 surface by 0xRRGGBB.
void multiply(SDL_Surface* s, std::uint32_t tint) {
    const unsigned k[3] = {tint >> 16 & 0xFF, tint >> 8 & 0xFF, tint & 0xFF};
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4)
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>((p[c] * k[c] + 127) / 255);
    }
}

// Bilinear, in the picture's own format; null when SDL cannot stretch it.
SDL_Surface* stretchedUp(SDL_Surface* src, int dw, int dh) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, src->format->format);
    if (dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) {
        SDL_FreeSurface(dst);
        return nullptr;
    }
    return dst;
}

SDL_Surface* averagedDown(const SDL_Surface* src, int dw, int dh) {
    const int sw = src->w, sh = src->h;
    std::vector<float> across(static_cast<std::size_t>(dw * sh * 4), 0.0f);
    const float fx = static_cast<float>(sw) / static_cast<float>(dw),
                fy = static_cast<float>(sh) / static_cast<float>(dh);
    for (int y = 0; y < sh; ++y) {
        const auto* row = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
        for (int x = 0; x < dw; ++x) {
            float* out = &across[static_cast<std::size_t>((y * dw + x) * 4)];
            const float x0 = static_cast<float>(x) * fx, x1 = x0 + fx;
            for (int i = static_cast<int>(x0); i < sw && static_cast<float>(i) < x1; ++i) {
                float w = std::min(static_cast<float>(i + 1), x1) - std::max(static_cast<float>(i), x0);
                const Uint8* p = row + i * 4;
                float a = p[3] * w;
                out[0] += p[0] * a, out[1] += p[1] * a, out[2] += p[2] * a, out[3] += a;
            }
        }
    }
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!dst) return nullptr;
    for (int y = 0; y < dh; ++y) {
        auto* row = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
        const float y0 = static_cast<float>(y) * fy, y1 = y0 + fy;
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = static_cast<int>(y0); j < sh && static_cast<float>(j) < y1; ++j) {
                float w = std::min(static_cast<float>(j + 1), y1) - std::max(static_cast<float>(j), y0);
                const float* p = &across[static_cast<std::size_t>((j * dw + x) * 4)];
                for (int k = 0; k < 4; ++k) acc[k] += p[k] * w;
            }
            Uint8* q = row + x * 4;
            const float a = acc[3];
            for (int k = 0; k < 3; ++k) q[k] = a > 0 ? static_cast<Uint8>(std::clamp(acc[k] / a, 0.0f, 255.0f)) : 0;
            q[3] = static_cast<Uint8>(std::clamp(a / (fx * fy), 0.0f, 255.0f));
        }
    }
    return dst;
}

// The disc's pixels, white with a soft rim; `inkPiece` cuts tinted copies from them.
SDL_Surface* inkPixels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kInkSize, kInkSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const float r = kInkSize * 0.5f;
    for (int y = 0; y < kInkSize; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kInkSize; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            float a = std::clamp((r - d) / 1.5f, 0.0f, 1.0f);
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<Uint8>(std::lround(a * 255));
        }
    }
    return s;
}

SDL_Texture* inkDisc(SDL_Renderer* renderer, SDL_Surface* s) {
    if (!s) return nullptr;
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

PictureCache::PictureCache(SDL_Renderer* renderer, Log& log, std::filesystem::path emojiFont, FontBook& textFonts)
    : renderer_(renderer), log_(log), emojiPath_(std::move(emojiFont)), textFonts_(textFonts) {
    inkPixels_ = inkPixels();
    ink_ = inkDisc(renderer_, inkPixels_);
}

PictureCache::~PictureCache() {
    for (auto& [key, p] : cache_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.pixels) SDL_FreeSurface(p.pixels);
        for (auto& c : p.copies) SDL_DestroyTexture(c.texture);
    }
    if (ink_) SDL_DestroyTexture(ink_);
    if (inkPixels_) SDL_FreeSurface(inkPixels_);
    for (auto& [key, t] : inkPieces_) SDL_DestroyTexture(t);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
}

SDL_Texture* PictureCache::texture(SDL_Surface* surface) {
    // In the target's own format, so that software blits need no conversion.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTextureFromSurface(renderer_, argb) : nullptr;
    if (argb) SDL_FreeSurface(argb);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

PictureTexture* PictureCache::store(std::pair<std::string, int> key, SDL_Surface* surface) {
    PictureTexture p;
    if (surface) {
        p.width = surface->w;
        p.height = surface->h;
        p.pixels = surface;
    }
    if (!p.pixels) log_.warning("Picture '" + key.first + "' cannot be drawn; showing a placeholder");
    auto& stored = cache_[std::move(key)] = p;
    return stored.pixels ? &stored : nullptr;
}

SDL_Texture* PictureCache::full(PictureTexture& picture) {
    if (!picture.texture && picture.pixels) picture.texture = texture(picture.pixels);
    return picture.texture;
}

std::size_t PictureCache::bytes() const {
    auto area = [](int w, int h) { return static_cast<std::size_t>(std::max(0, w) * std::max(0, h)) * 4; };
    auto ofTexture = [&](SDL_Texture* t) {
        int w = 0, h = 0;
        return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? area(w, h) : 0;
    };
    std::size_t total = ofTexture(ink_) + (inkPixels_ ? area(inkPixels_->w, inkPixels_->h) : 0);
    for (const auto& [key, p] : cache_) {
        total += ofTexture(p.texture) + (p.pixels ? area(p.pixels->w, p.pixels->h) : 0);
        for (const auto& c : p.copies) total += area(c.width, c.height);
    }
    for (const auto& [key, t] : inkPieces_) total += ofTexture(t);
    return total;
}

SDL_Texture* PictureCache::scaled(PictureTexture& picture, int width, int height, std::uint32_t tint) {
    if (!picture.pixels || width <= 0 || height <= 0 ||
        (width == picture.width && height == picture.height && tint == kNoTint))
        return nullptr;
    // Pictures drawn larger than the font's bitmap (a whole-screen picture)
    // get a stretched copy too: stretching them on every frame costs the
    // software renderer several milliseconds. Copies stay within a screen's size.
    const bool larger = width > picture.width || height > picture.height;
    constexpr int kLargestCopy = 2048;
    if (larger && (width > kLargestCopy || height > kLargestCopy)) return nullptr;
    ++clock_;
    for (auto& c : picture.copies)
        if (c.width == width && c.height == height && c.tint == tint) {
            c.lastUsed = clock_;
            return c.texture;
        }
    // A picture that keeps changing size (a tween) keeps only its latest few copies.
    constexpr std::size_t kCopiesPerPicture = 4;
    if (picture.copies.size() >= kCopiesPerPicture) {
        auto oldest = std::min_element(picture.copies.begin(), picture.copies.end(),
                                       [](const auto& a, const auto& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture);
        picture.copies.erase(oldest);
    }
    SDL_Surface* small =
        larger ? stretchedUp(picture.pixels, width, height) : averagedDown(picture.pixels, width, height);
    if (small && tint != kNoTint) multiply(small, tint);
    SDL_Texture* t = small ? texture(small) : nullptr;
    if (small) SDL_FreeSurface(small);
    if (t) picture.copies.push_back({width, height, tint, t, clock_});
    return t;
}

void PictureCache::keep(const InkKey& key, SDL_Texture* t) {
    // A screen's worth of shapes is a few dozen pieces; a scene that keeps
    // making new ones (a tween) starts the cache afresh now and then.
    constexpr std::size_t kMostPieces = 512;
    if (inkPieces_.size() >= kMostPieces) {
        for (auto& [k, old] : inkPieces_) SDL_DestroyTexture(old);
        inkPieces_.clear();
    }
    inkPieces_[key] = t;
}

SDL_Texture* PictureCache::inkPiece(const SDL_Rect& src, int width, int height, SDL_Color color, bool flipX,
                                    bool flipY) {
    if (!inkPixels_ || width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
    const InkKey key{src.x,
                     src.y,
                     src.w,
                     src.h,
                     width,
                     height,
                     static_cast<int>(color.r << 24 | color.g << 16 | color.b << 8 | color.a),
                     flipX * 2 + flipY};
    if (auto it = inkPieces_.find(key); it != inkPieces_.end()) return it->second;
    SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!piece) return nullptr;
    SDL_Rect from = src;
    if (SDL_SoftStretchLinear(inkPixels_, &from, piece, nullptr) != 0) {
        SDL_FreeSurface(piece);
        return nullptr;
    }
    // The disc is white: the colour goes into every pixel, the turn into their order.
    tinted_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        const auto* in = static_cast<const Uint8*>(piece->pixels) + (flipY ? height - 1 - y : y) * piece->pitch;
        Uint8* out = &tinted_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            out[0] = color.r;
            out[1] = color.g;
            out[2] = color.b;
            out[3] = static_cast<Uint8>((in[(flipX ? width - 1 - x : x) * 4 + 3] * color.a + 127) / 255);
        }
    }
    SDL_FreeSurface(piece);
    SDL_Surface* done =
        SDL_CreateRGBSurfaceWithFormatFrom(tinted_.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = done ? texture(done) : nullptr;
    if (done) SDL_FreeSurface(done);
    tinted_.clear();
    if (t) keep(key, t);
    return t;
}

PictureTexture* PictureCache::emoji(const std::string& value, bool silhouette) {
    auto key = std::make_pair(value, silhouette ? kSilhouette : kEmoji);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.pixels ? &it->second : nullptr;
    if (!emojiTried_) {
        emojiTried_ = true;
        if (!emojiPath_.empty() && (TTF_WasInit() || TTF_Init() == 0))
            emojiFont_ = TTF_OpenFont(emojiPath_.c_str(), kEmojiSize);
        if (!emojiFont_ && !emojiPath_.empty())
            log_.error("Cannot open the emoji font " + emojiPath_.string() + ": " + TTF_GetError());
    }
    if (!emojiFont_) {
        cache_[key] = {};  // placeholders; the missing font was reported once
        return nullptr;
    }
    ++renders_;
    SDL_Surface* s = rgba(TTF_RenderUTF8_Blended(emojiFont_, value.c_str(), SDL_Color{255, 255, 255, 255}));
    // SDL_ttf keeps each colour glyph it drew (70 kB apiece), which this cache holds already;
    // setting the size again empties SDL_ttf's.
    TTF_SetFontSize(emojiFont_, kEmojiSize);
    if (s && silhouette) whiten(s);
    return store(std::move(key), s);
}

PictureTexture* PictureCache::letter(const std::string& value) {
    auto key = std::make_pair(value, static_cast<int>(kLetter));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.pixels ? &it->second : nullptr;
    TTF_Font* font = textFonts_.get(kLetterSize, true);
    if (!font) {
        cache_[key] = {};
        return nullptr;
    }
    ++renders_;
    SDL_Surface* s = rgba(TTF_RenderUTF8_Blended(font, value.c_str(), SDL_Color{255, 255, 255, 255}));
    return store(std::move(key), s ? trimmed(s) : nullptr);
}

}  // namespace engine::sdl
