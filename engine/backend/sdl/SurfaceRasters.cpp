// Rasters drawn straight from their own memory into the software renderer's
// surface. SDL's software textures always keep a copy of their pixels, so a
// canvas-sized painting shown through one costs a second canvas of memory;
// drawn here it costs none, and the screen is the same to the bit: the copy is
// SDL's plain copy, and the blend is the one SDL picks for an ARGB8888 texture
// over an ARGB8888 or RGB888 surface.
#include <algorithm>

#include "engine/backend/sdl/SurfaceDraw.h"
#include "engine/render/Raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// A raster's RGBA pixel as ARGB8888, as the texture would have held it.
inline std::uint32_t argbOf(Pixel p) {
    return (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
}

void copyRow(const Pixel* in, std::uint32_t* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i kept = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i swapped =
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16), _mm_and_si128(_mm_srli_epi32(p, 16), low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(p, kept), swapped));
    }
#endif
    for (; i < n; ++i) out[i] = argbOf(in[i]);
}

// One ARGB8888 pixel `s` blended over `d` by its alpha, as SDL 2's software blitter
// for ARGB8888 onto the same layout does it: on x86 (MMX) it weighs source and
// target apart and rounds each down, alpha included; its plain C, used where it
// has no SIMD blitter, moves the target towards the source by alpha / 256 (ARM's
// NEON blitter may land a level away from either).
inline std::uint32_t blendLikeSdl(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t alpha = s >> 24;
    if (alpha == 0) return d;
    if (alpha == 255) return s;
#if defined(__x86_64__) || defined(__i386__)
    const std::uint32_t rest = 255 - alpha;
    auto lane = [&](int shift, std::uint32_t weight) {
        return (((s >> shift & 0xFF) * weight >> 8) + ((d >> shift & 0xFF) * rest >> 8)) << shift;
    };
    return lane(0, alpha) | lane(8, alpha) | lane(16, alpha) | lane(24, 255);
#else
    std::uint32_t s1 = s & 0xFF00FF, d1 = d & 0xFF00FF;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FF;
    const std::uint32_t g = ((d & 0xFF00) + (((s & 0xFF00) - (d & 0xFF00)) * alpha >> 8)) & 0xFF00;
    const std::uint32_t da = alpha + ((d >> 24) * (alpha ^ 0xFF) >> 8);
    return d1 | g | da << 24;
#endif
}

}  // namespace

bool SurfaceDraw::argbLayout() const {
    const SDL_PixelFormat* f = surface_->format;
    return f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0;
}

void SurfaceDraw::raster(const Raster& raster, const PixelRect& part, int x, int y, const SDL_Rect& clip,
                         bool opaque) const {
    const PixelRect from = part.clippedTo(raster.width(), raster.height());
    SDL_Rect rect{x + from.x, y + from.y, from.w, from.h};
    if (from.empty() || !within(rect, clip)) return;
    const int rx = rect.x - x, ry0 = rect.y - y;  // the raster pixel at the rectangle's corner
    if (raster.isMask()) {
        const std::uint32_t ink = argbOf(raster.ink()) & 0xFFFFFFu;
        for (int ty = rect.y; ty < rect.y + rect.h; ++ty) {
            const std::uint8_t* in = raster.coverageRow(ry0 + ty - rect.y) + rx;
            std::uint32_t* out = row(ty) + rect.x;
            for (int i = 0; i < rect.w; ++i) {
                const std::uint32_t s = ink | std::uint32_t{in[i]} << 24;
                if (opaque)
                    out[i] = s;
                else if (in[i])
                    out[i] = blendLikeSdl(out[i], s);
            }
        }
        return;
    }
    for (int ty = rect.y; ty < rect.y + rect.h; ++ty) {
        const Pixel* in = raster.row(ry0 + ty - rect.y) + rx;
        std::uint32_t* out = row(ty) + rect.x;
        if (opaque) {
            copyRow(in, out, rect.w);
            continue;
        }
        for (int i = 0; i < rect.w; ++i) out[i] = blendLikeSdl(out[i], argbOf(in[i]));
    }
}

}  // namespace engine::sdl
