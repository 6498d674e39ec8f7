#include "engine/backend/sdl/SurfaceDraw.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// One channel `d` moved toward `s` by alpha/256, as SDL's own blitters round it, so a
// picture looks the same whichever of the two drew it.
inline std::uint32_t towards(std::uint32_t d, std::uint32_t s, std::uint32_t alpha) {
    const int di = static_cast<int>(d);
    return static_cast<std::uint32_t>(di + (((static_cast<int>(s) - di) * static_cast<int>(alpha)) >> 8)) & 0xFF;
}

inline std::uint32_t blend(std::uint32_t d, std::uint32_t s, std::uint32_t alpha) {
    return towards(d & 0xFF, s & 0xFF, alpha) | towards(d >> 8 & 0xFF, s >> 8 & 0xFF, alpha) << 8 |
           towards(d >> 16 & 0xFF, s >> 16 & 0xFF, alpha) << 16 | towards(d >> 24, s >> 24, alpha) << 24;
}

void fillRow(std::uint32_t* out, int n, std::uint32_t pixel) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i p = _mm_set1_epi32(static_cast<int>(pixel));
    for (; x + 4 <= n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), p);
#endif
    std::fill(out + x, out + n, pixel);
}

void blendRow(std::uint32_t* out, int n, std::uint32_t pixel, std::uint32_t alpha, std::uint32_t opaqueBits) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at once: each byte moves by (s - d) * alpha / 256, taken modulo 256
    // as 16-bit lanes, which is the same rounding as the one pixel at a time below.
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), zero);
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i bits = _mm_set1_epi32(static_cast<int>(opaqueBits));
    for (; x + 4 <= n; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + x);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, _mm_unpacklo_epi8(d, zero)), a), 8);
        const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, _mm_unpackhi_epi8(d, zero)), a), 8);
        _mm_storeu_si128(at, _mm_or_si128(_mm_add_epi8(d, _mm_packus_epi16(lo, hi)), bits));
    }
#endif
    for (; x < n; ++x) out[x] = blend(out[x], pixel, alpha) | opaqueBits;
}

}  // namespace

std::optional<SurfaceDraw> SurfaceDraw::of(SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return std::nullopt;
    const SDL_PixelFormat* f = surface->format;
    const bool bytes = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 &&
                       f->Gshift % 8 == 0 && f->Bshift % 8 == 0;
    if (!bytes) return std::nullopt;
    return SurfaceDraw(surface);
}

bool SurfaceDraw::within(SDL_Rect& rect, const SDL_Rect& clip) const {
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    SDL_Rect limit;
    return SDL_IntersectRect(&clip, &whole, &limit) && SDL_IntersectRect(&rect, &limit, &rect);
}

std::uint32_t SurfaceDraw::pixelOf(SDL_Color c) const {
    return SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
}

void SurfaceDraw::fill(const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color) const {
    SDL_Rect rect = area;
    if (color.a == 0 || !within(rect, clip)) return;
    const std::uint32_t pixel = pixelOf(color), opaqueBits = surface_->format->Amask;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        if (color.a == 255)
            fillRow(row(y) + rect.x, rect.w, pixel);
        else
            blendRow(row(y) + rect.x, rect.w, pixel, color.a, opaqueBits);
    }
}

void SurfaceDraw::mask(const Coverage& mask, int x, int y, bool flipX, bool flipY, const SDL_Rect& clip,
                       SDL_Color color) const {
    SDL_Rect rect{x, y, mask.width, mask.height};
    if (color.a == 0 || !within(rect, clip)) return;
    const std::uint32_t pixel = pixelOf(color), opaqueBits = surface_->format->Amask;
    for (int ty = rect.y; ty < rect.y + rect.h; ++ty) {
        const int my = flipY ? mask.height - 1 - (ty - y) : ty - y;
        const std::uint8_t* coverage = mask.alpha.data() + static_cast<std::size_t>(my) * mask.width;
        std::uint32_t* out = row(ty);
        for (int tx = rect.x; tx < rect.x + rect.w; ++tx) {
            const int mx = flipX ? mask.width - 1 - (tx - x) : tx - x;
            // The colour's own alpha scales the coverage, rounded as a tinted copy would be.
            const std::uint32_t alpha = (coverage[mx] * std::uint32_t{color.a} + 127) / 255;
            if (alpha == 255)
                out[tx] = pixel;
            else if (alpha != 0)
                out[tx] = blend(out[tx], pixel, alpha) | opaqueBits;
        }
    }
}

}  // namespace engine::sdl
