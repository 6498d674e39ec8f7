/*
 * Renders texts into textures and keeps them, so that a text drawn again costs a lookup. On a miss
 * TextCache::get renders the letters, keeps only their alpha, makes the rim in its fixed colour if
 * asked, and then tints the letters. The colour is not part of the key: an entry holds one tinted
 * texture, remade when another colour is wanted. The pointer returned belongs to the cache, and
 * trim may end its life.
 */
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
    // Alignment times 4 leaves the two low bits for bold and outline: alignment 2, bold, with a
    // rim is 11.
    mix(static_cast<std::size_t>(k.align) * 4 + (k.bold ? 2 : 0) + (k.outline ? 1 : 0));
    return h;
}

namespace {

// The columns that hold any ink (a wrapped text comes as wide as its wrap width).
std::pair<int, int> inkColumns(const SDL_Surface* s) {
    int lo = s->w, hi = -1;
    for (int y = 0; y < s->h; ++y) {
        // Counts on 32-bit pixels with alpha in the top byte.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) lo = std::min(lo, x), hi = std::max(hi, x);
    }
    // Half-open: ink in columns 3 to 7 gives [3, 8). A surface without ink, such as one of spaces,
    // keeps its full width rather than an empty range.
    return hi < 0 ? std::pair{0, s->w} : std::pair{lo, hi + 1};
}

// The alpha of columns [from, to): white letters need no more.
std::vector<Uint8> coverage(const SDL_Surface* s, int from, int to) {
    from = std::clamp(from, 0, s->w), to = std::clamp(to, from, s->w);
    const int w = to - from;
    std::vector<Uint8> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y * w + x)] = static_cast<Uint8>(row[from + x] >> 24);
    }
    return out;
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info{};
    // If the renderer cannot be queried it counts as not software, and textures are filled by
    // upload.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Entries hold plain texture pointers, so this must run before one is erased.
void TextCache::release(TextTexture& t) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.rim) SDL_DestroyTexture(t.rim);
    t.fill = t.rim = nullptr;
    t.letters = {};
}

SDL_Texture* TextCache::tinted(const std::vector<Uint8>& coverage, int width, int height, SDL_Color c) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    // Every pixel gets the colour, the fully transparent ones too, so linear scaling does not mix
    // a dark fringe into the edges.
    const Uint32 rgb = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    auto write = [&](Uint32* out, int pitch) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out[y * pitch + x] =
                    ((coverage[static_cast<std::size_t>(y * width + x)] * Uint32{c.a} / 255) << 24) | rgb;
    };
    void* pixels = nullptr;
    int pitch = 0;
    // The software renderer's texture is a surface in memory: written where it lies.
    if (software_ && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        // SDL gives the pitch in bytes; `write` counts in pixels.
        write(static_cast<Uint32*>(pixels), pitch / 4);
        SDL_UnlockTexture(t);
    } else {
        // Also the way out when the lock fails.
        std::vector<Uint32> staging(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        write(staging.data(), width);
        SDL_UpdateTexture(t, nullptr, staging.data(), width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

TextCache::~TextCache() {
    for (auto& [key, t] : cache_) release(t);
}

void TextCache::tint(TextTexture& t, SDL_Color color) {
    // One text drawn in two colours by turns is rebuilt at each change.
    if (t.fill && sameColor(t.tint, color)) return;
    if (t.fill) SDL_DestroyTexture(t.fill);
    t.fill = tinted(t.letters, t.width, t.height, color);
    t.tint = color;
}

const TextTexture* TextCache::get(const TextKey& key, SDL_Color color, std::uint64_t frame) {
    if (auto it = cache_.find(key); it != cache_.end()) {
        TextTexture& t = it->second;
        // Stamped before the test for letters, so a text that cannot be drawn also stays
        // remembered while it is asked for.
        t.lastUsed = frame;
        if (t.letters.empty()) return nullptr;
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
        // Counts once for a new key, even when the rim takes a second rendering.
        ++renders_;
        if (SDL_Surface* letters = render(0)) {
            auto [from, to] = inkColumns(letters);
            entry.letters = coverage(letters, from, to);
            entry.width = to - from;
            entry.height = letters->h;
            SDL_FreeSurface(letters);
            if (key.outline) {
                // A fourteenth of the size but at least one pixel: 3 at size 42, 1 at size 10.
                entry.rimWidth = std::max(1, key.pixelSize / 14);
                // Without a rim the entry still serves; only its letters decide whether get
                // returns it.
                if (SDL_Surface* rim = render(entry.rimWidth)) {
                    // Trimmed to its own ink: it is drawn centred on the letters.
                    auto [rimFrom, rimTo] = inkColumns(rim);
                    entry.rimSize = {rimTo - rimFrom, rim->h};
                    entry.rim = tinted(coverage(rim, rimFrom, rimTo), entry.rimSize.x, entry.rimSize.y,
                                       SDL_Color{30, 30, 45, 217});
                    SDL_FreeSurface(rim);
                }
            }
        }
    }
    // A text no font can draw is remembered too, so it is not tried every frame.
    TextTexture& stored = cache_[key] = entry;
    if (stored.letters.empty()) return nullptr;
    tint(stored, color);
    // `fill` is null when no texture could be made; the letters stay, so the next get tries the
    // tint again.
    return stored.fill ? &stored : nullptr;
}

std::size_t TextCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, t] : cache_) {
        // Four bytes a pixel for the texture, on top of one for the kept alpha: 100 x 20 letters
        // without a rim count 2000 + 8000.
        const std::size_t letters = static_cast<std::size_t>(std::max(0, t.width) * std::max(0, t.height)) * 4;
        total += t.letters.size() + (t.fill ? letters : 0) +
                 static_cast<std::size_t>(t.rim ? t.rimSize.x * t.rimSize.y * 4 : 0);
    }
    return total;
}

void TextCache::trim(std::uint64_t frame, std::uint64_t idleFrames) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Added rather than subtracted, since an unsigned difference would wrap if the entry were
        // stamped later than `frame`. Last used at 100 with 60 idle frames, it goes at 161.
        if (frame > it->second.lastUsed + idleFrames) {
            release(it->second);
            // erase returns the next entry, so only the other branch steps forward.
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
