#include "engine/backend/sdl/PictureCache.h"

#include <algorithm>
#include <cmath>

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
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src.w + 2 * margin, src.h + 2 * margin, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return s;
    SDL_FillRect(out, nullptr, 0);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst{margin, margin, src.w, src.h};
    SDL_BlitSurface(s, &src, out, &dst);
    SDL_FreeSurface(s);
    return out;
}

SDL_Texture* inkDisc(SDL_Renderer* renderer) {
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
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Log& log, std::filesystem::path emojiFont, FontBook& textFonts)
    : renderer_(renderer), log_(log), emojiPath_(std::move(emojiFont)), textFonts_(textFonts) {
    ink_ = inkDisc(renderer_);
}

PictureCache::~PictureCache() {
    for (auto& [key, p] : cache_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    if (ink_) SDL_DestroyTexture(ink_);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
}

const PictureTexture* PictureCache::store(std::pair<std::string, int> key, SDL_Surface* surface) {
    PictureTexture p;
    if (surface) {
        p.width = surface->w;
        p.height = surface->h;
        p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (p.texture) {
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        }
    }
    if (!p.texture) log_.warning("Picture '" + key.first + "' cannot be drawn; showing a placeholder");
    auto& stored = cache_[std::move(key)] = p;
    return stored.texture ? &stored : nullptr;
}

const PictureTexture* PictureCache::emoji(const std::string& value, bool silhouette) {
    auto key = std::make_pair(value, silhouette ? kSilhouette : kEmoji);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.texture ? &it->second : nullptr;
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
    if (s && silhouette) whiten(s);
    return store(std::move(key), s);
}

const PictureTexture* PictureCache::letter(const std::string& value) {
    auto key = std::make_pair(value, static_cast<int>(kLetter));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.texture ? &it->second : nullptr;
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
