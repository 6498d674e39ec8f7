/*
 * Turns emoji and letters into textures at the sizes they are drawn. picture() renders a value
 * once and keeps an entry for it, even when that fails; scaled() and full() then make textures
 * from the entry's full-size pixels through makeTexture(). Those pixels come and go: pixelsOf()
 * renders them again when absent, used() drops them after their first use, and dropIdlePixels()
 * clears the rest once idle. The order pixelsOf(), makeTexture(), used() matters, because used()
 * may empty the image being read.
 */
#include "engine/backend/sdl/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/TextCache.h"
#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
constexpr int kLetterSize = 160;  // big enough to scale down cleanly
enum Kind { kEmoji = 0, kSilhouette = 1, kLetter = 2 };

// Setting the low 24 bits makes a pixel white and leaves its alpha alone: 0x80123456 becomes
// 0x80FFFFFF.
void whiten(ArgbImage& image) {
    for (std::uint32_t& p : image.pixels) p |= 0x00FFFFFF;
}

// The glyph's own bounds plus a small margin (text glyphs come with the line's spacing
// around them), from SDL_ttf's ARGB8888 rendering.
bool trimmed(const SDL_Surface* s, ArgbImage& out) {
    auto row = [s](int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    };
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    // Only alpha above 8 counts as ink, so a faint haze does not widen the box. x1 stays -1 when
    // no pixel qualifies.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((row(y)[x] >> 24) > 8)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    const bool blank = x1 < 0;  // kept whole
    if (blank) x0 = y0 = 0, x1 = s->w - 1, y1 = s->h - 1;
    // Ink from row 40 to row 135 gives 95 / 16 = 5 pixels of margin on each side, and a height of
    // 96 + 10 = 106.
    const int margin = blank ? 0 : std::max(2, (y1 - y0) / 16);
    out.width = x1 - x0 + 1 + 2 * margin;
    out.height = y1 - y0 + 1 + 2 * margin;
    if (out.width <= 0 || out.height <= 0) return false;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (int y = y0; y <= y1; ++y)
        std::copy(row(y) + x0, row(y) + x1 + 1, out.pixels.begin() + (y - y0 + margin) * out.width + margin);
    return true;
}

// The SDL surface over an image's pixels, for SDL's own stretching; no copy.
SDL_Surface* surfaceOver(std::uint32_t* pixels, int width, int height, int pitch) {
    // `pitch` counts pixels here while SDL wants bytes. Freeing such a surface leaves the pixels
    // alone, and they must outlive it.
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch * 4, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// emojiPath_ has to be copied before emoji_ takes the path by move. That order comes from the
// members' declarations in the class, not from this list.
PictureCache::PictureCache(SDL_Renderer* renderer, Log& log, std::filesystem::path emojiFont, FontBook& textFonts)
    : renderer_(renderer), log_(log), emojiPath_(emojiFont), textFonts_(textFonts), emoji_(std::move(emojiFont)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Has to run while the renderer still exists: destroying a renderer frees its textures too, and
// these pointers would dangle.
PictureCache::~PictureCache() {
    for (auto& [key, p] : cache_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        for (auto& c : p.copies) SDL_DestroyTexture(c.texture);
    }
}

template <typename Write>
SDL_Texture* PictureCache::makeTexture(int width, int height, Write&& write) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    bool written = false;
    void* pixels = nullptr;
    int pitch = 0;
    // The software renderer's texture is a surface in memory: written where it lies.
    if (software_ && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        // The pitch may exceed the width, so `write` must step from row to row by it. It is turned
        // from bytes into pixels here.
        written = write(static_cast<std::uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(t);
    } else {
        // Also reached when a streaming texture cannot be locked. The rows are packed, so the
        // pitch passed on is the width.
        std::vector<std::uint32_t> staging(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        written = write(staging.data(), width) && SDL_UpdateTexture(t, nullptr, staging.data(), width * 4) == 0;
    }
    if (!written) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

bool PictureCache::render(const std::string& value, int kind, ArgbImage& out) {
    if (kind == kLetter) {
        SDL_Surface* s = textFonts_.render(value, kLetterSize, true);
        // trimmed() reads the surface as 32-bit words with alpha on top, so any other format is
        // refused first.
        const bool done = s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && trimmed(s, out);
        if (s) SDL_FreeSurface(s);
        return done;
    }
    if (!emoji_.take(value, out)) return false;
    // The worker is asked by value alone, so a silhouette is the ordinary emoji whitened
    // afterwards.
    if (kind == kSilhouette) whiten(out);
    return true;
}

PictureTexture* PictureCache::emoji(const std::string& value, bool silhouette) {
    return picture(value, silhouette ? kSilhouette : kEmoji);
}

void PictureCache::expectEmoji(const std::string& value, bool silhouette) {
    // A picture that failed has an entry too, so it is not asked for again.
    if (!cache_.contains(Key{value, silhouette ? kSilhouette : kEmoji})) emoji_.ask(value);
}

PictureTexture* PictureCache::letter(const std::string& value) {
    return picture(value, kLetter);
}

PictureTexture* PictureCache::picture(const std::string& value, int kind) {
    Key key{value, kind};
    // A width of 0 marks an entry that had no font or failed to render; it answers null without
    // another try or another warning.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.width > 0 ? &it->second : nullptr;
    // The entry goes in before the rendering so that a failure is remembered. std::map does not
    // move its nodes, so the pointer returned stays good while more pictures are added.
    PictureTexture& p = cache_[std::move(key)];
    p.value = value;
    p.kind = kind;
    if (kind != kLetter && !emojiFontChecked_) {
        emojiFontChecked_ = true;
        if (!emoji_.fontOpen() && !emojiPath_.empty()) log_.error("Cannot open the emoji font " + emojiPath_.string());
    }
    // No font, no placeholder line per picture: the missing font was reported once.
    const bool noFont = kind == kLetter ? !textFonts_.available() : !emoji_.fontOpen();
    if (noFont) return nullptr;
    ++renders_;
    if (!render(value, kind, p.pixels) || p.pixels.width <= 0 || p.pixels.height <= 0) {
        p.pixels = {};
        log_.warning("Picture '" + value + "' cannot be drawn; showing a placeholder");
        return nullptr;
    }
    p.width = p.pixels.width;
    p.height = p.pixels.height;
    p.renders = 1;
    // Counts as a use, so the next dropIdlePixels() spares the fresh pixels.
    p.pixelsUsed = true;
    return &p;
}

const ArgbImage* PictureCache::pixelsOf(PictureTexture& picture) {
    if (picture.pixels.pixels.empty()) {
        ++renders_;
        ++picture.renders;
        // The new rendering must match the size noted the first time, since width and height are
        // not updated here.
        if (!render(picture.value, picture.kind, picture.pixels) || picture.pixels.width != picture.width ||
            picture.pixels.height != picture.height) {
            picture.pixels = {};
            return nullptr;
        }
    }
    picture.pixelsUsed = true;
    return &picture.pixels;
}

void PictureCache::used(PictureTexture& picture) {
    // With renders at 1 the pixels go right after their first texture. Another size renders them
    // again (renders becomes 2), and from then on they stay until dropIdlePixels() finds them
    // unused.
    if (picture.renders <= 1) picture.pixels = {};
}

void PictureCache::dropIdlePixels() {
    for (auto& [key, p] : cache_) {
        // Pixels used since the last pass survive this one with their flag cleared, and go at the
        // next unless pixelsOf() sets it again.
        if (!p.pixelsUsed) p.pixels = {};
        p.pixelsUsed = false;
    }
}

SDL_Texture* PictureCache::full(PictureTexture& picture) {
    if (picture.texture || picture.width <= 0) return picture.texture;
    const ArgbImage* image = pixelsOf(picture);
    if (!image) return nullptr;
    // Found now, while the pixels are at hand: used() may drop them below.
    if (!picture.shown) picture.shown = shownBoxOf(image->pixels.data(), image->width, image->width, image->height);
    picture.texture = makeTexture(image->width, image->height, [&](std::uint32_t* out, int pitch) {
        for (int y = 0; y < image->height; ++y)
            std::memcpy(out + static_cast<std::ptrdiff_t>(y) * pitch,
                        &image->pixels[static_cast<std::size_t>(y * image->width)],
                        static_cast<std::size_t>(image->width) * 4);
        return true;
    });
    used(picture);
    return picture.texture;
}

std::size_t PictureCache::bytes() const {
    auto area = [](int w, int h) { return static_cast<std::size_t>(std::max(0, w) * std::max(0, h)) * 4; };
    auto ofTexture = [&](SDL_Texture* t) {
        int w = 0, h = 0;
        return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? area(w, h) : 0;
    };
    std::size_t total = 0;
    for (const auto& [key, p] : cache_) {
        total += ofTexture(p.texture) + p.pixels.pixels.size() * 4;
        // Copies count by their stored size at 4 bytes a pixel: one of 64x64 adds 16384.
        for (const auto& c : p.copies) total += area(c.width, c.height);
    }
    return total;
}

SDL_Texture* PictureCache::scaled(PictureTexture& picture, int width, int height, std::uint32_t tint) {
    if (picture.width <= 0 || width <= 0 || height <= 0 ||
        (width == picture.width && height == picture.height && tint == kNoTint))
        return nullptr;
    // Pictures drawn larger than the font's bitmap (a whole-screen picture)
    // get a stretched copy too: stretching them on every frame costs the
    // software renderer several milliseconds. Copies stay within a screen's size.
    const bool larger = width > picture.width || height > picture.height;
    constexpr int kLargestCopy = 2048;
    // Growing in one direction is enough to be `larger`: 200x160 drawn at 300x100 is stretched,
    // not averaged. Past 2048 either way, such a picture gets no copy and the caller gets null.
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
        // The copy with the smallest lastUsed goes: among uses 7, 9, 8 and 12, the one at 7.
        auto oldest = std::min_element(picture.copies.begin(), picture.copies.end(),
                                       [](const auto& a, const auto& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture);
        picture.copies.erase(oldest);
    }
    const ArgbImage* image = pixelsOf(picture);
    if (!image) return nullptr;
    SDL_Texture* t = makeTexture(width, height, [&](std::uint32_t* out, int pitch) {
        if (!larger) {
            averageDown(image->view(), out, width, height, pitch, tint);
            return true;
        }
        // Bilinear, by SDL, from and into the pixels where they lie.
        SDL_Surface* from =
            surfaceOver(const_cast<std::uint32_t*>(image->pixels.data()), image->width, image->height, image->width);
        SDL_Surface* to = surfaceOver(out, width, height, pitch);
        const bool done = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        // SDL's stretch knows nothing of the tint, which averageDown() takes as an argument, so it
        // is multiplied in by a second pass.
        if (done && tint != kNoTint)
            for (int y = 0; y < height; ++y)
                for (std::uint32_t* p = out + static_cast<std::ptrdiff_t>(y) * pitch;
                     p != out + static_cast<std::ptrdiff_t>(y) * pitch + width; ++p)
                    *p = tinted(*p, tint);
        return done;
    });
    used(picture);
    // Only a texture that was really made is kept, which lets the copies be destroyed without a
    // null check.
    if (t) picture.copies.push_back({width, height, tint, t, clock_});
    return t;
}

}  // namespace engine::sdl
