#include "engine/backend/sdl/TextCache.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"

namespace engine::sdl {

std::size_t TextKeyHash::operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(static_cast<std::size_t>(k.wrapWidth));
    mix(static_cast<std::size_t>(k.align) * 4 + (k.bold ? 2 : 0) + (k.outline ? 1 : 0));
    return h;
}

namespace {

// The columns that hold any ink (a wrapped text comes as wide as its wrap width).
std::pair<int, int> inkColumns(const SDL_Surface* s) {
    int lo = s->w, hi = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) lo = std::min(lo, x), hi = std::max(hi, x);
    }
    return hi < 0 ? std::pair{0, s->w} : std::pair{lo, hi + 1};
}

SDL_Surface* columns(SDL_Surface* s, int from, int to) {
    from = std::clamp(from, 0, s->w), to = std::clamp(to, from, s->w);
    if (from == 0 && to == s->w) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, to - from), s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return s;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect src{from, 0, to - from, s->h};
    SDL_BlitSurface(s, &src, out, nullptr);
    SDL_FreeSurface(s);
    return out;
}

// The white letters in one colour, as a texture that blends with no modulation.
SDL_Texture* tinted(SDL_Renderer* renderer, const SDL_Surface* letters, SDL_Color c) {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, letters->w, letters->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    const Uint32 rgb = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    for (int y = 0; y < letters->h; ++y) {
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(letters->pixels) + y * letters->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < letters->w; ++x) out[x] = (((in[x] >> 24) * c.a / 255) << 24) | rgb;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, copy);
    SDL_FreeSurface(copy);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void TextCache::release(TextTexture& t) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.rim) SDL_DestroyTexture(t.rim);
    if (t.letters) SDL_FreeSurface(t.letters);
    t.fill = t.rim = nullptr;
    t.letters = nullptr;
}

TextCache::~TextCache() {
    for (auto& [key, t] : cache_) release(t);
}

void TextCache::tint(TextTexture& t, SDL_Color color) {
    if (t.fill && sameColor(t.tint, color)) return;
    if (t.fill) SDL_DestroyTexture(t.fill);
    t.fill = tinted(renderer_, t.letters, color);
    t.tint = color;
}

const TextTexture* TextCache::get(const TextKey& key, SDL_Color color, std::uint64_t frame) {
    if (auto it = cache_.find(key); it != cache_.end()) {
        TextTexture& t = it->second;
        t.lastUsed = frame;
        if (!t.letters) return nullptr;
        tint(t, color);
        return t.fill ? &t : nullptr;
    }
    TextTexture entry;
    entry.lastUsed = frame;
    const int align = key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                      : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_CENTER;
    auto render = [&](int outline) {
        return fonts_.render(key.text, key.pixelSize, key.bold, outline, key.wrapWidth, align);
    };
    if (fonts_.get(key.pixelSize)) {
        ++renders_;
        if (SDL_Surface* letters = render(0)) {
            auto [from, to] = inkColumns(letters);
            entry.letters = columns(letters, from, to);
            entry.width = entry.letters->w;
            entry.height = entry.letters->h;
            if (key.outline) {
                entry.rimWidth = std::max(1, key.pixelSize / 14);
                if (SDL_Surface* rim = render(entry.rimWidth)) {
                    // Trimmed to its own ink: it is drawn centred on the letters.
                    auto [rimFrom, rimTo] = inkColumns(rim);
                    rim = columns(rim, rimFrom, rimTo);
                    entry.rimSize = {rim->w, rim->h};
                    entry.rim = tinted(renderer_, rim, SDL_Color{30, 30, 45, 217});
                    SDL_FreeSurface(rim);
                }
            }
        }
    }
    // A text no font can draw is remembered too, so it is not tried every frame.
    TextTexture& stored = cache_[key] = entry;
    if (!stored.letters) return nullptr;
    tint(stored, color);
    return stored.fill ? &stored : nullptr;
}

std::size_t TextCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, t] : cache_) {
        const std::size_t letters = static_cast<std::size_t>(std::max(0, t.width) * std::max(0, t.height)) * 4;
        total += (t.letters ? letters : 0) + (t.fill ? letters : 0) +
                 static_cast<std::size_t>(t.rim ? t.rimSize.x * t.rimSize.y * 4 : 0);
    }
    return total;
}

void TextCache::trim(std::uint64_t frame, std::uint64_t idleFrames) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame > it->second.lastUsed + idleFrames) {
            release(it->second);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
