#include "engine/backend/sdl/SurfaceDraw.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// One channel `d` moved toward `s` by alpha/256, rounded down: the painter's own
// rounding on every processor. SDL's x86 blitters round the same way; its plain C
// blend (ARM) divides by 255 and lands at most one level away.
inline std::uint32_t towards(std::uint32_t d, std::uint32_t s, std::uint32_t alpha) {
    // Signed, because s - d may be negative, and the shift rounds down: from 10 toward 9 at alpha
    // 128, -128 >> 8 is -1 and gives 9, while from 9 toward 10 the step is 0 and it stays 9.
    const int di = static_cast<int>(d);
    return static_cast<std::uint32_t>(di + (((static_cast<int>(s) - di) * static_cast<int>(alpha)) >> 8)) & 0xFF;
}

inline std::uint32_t blend(std::uint32_t d, std::uint32_t s, std::uint32_t alpha) {
    return towards(d & 0xFF, s & 0xFF, alpha) | towards(d >> 8 & 0xFF, s >> 8 & 0xFF, alpha) << 8 |
           towards(d >> 16 & 0xFF, s >> 16 & 0xFF, alpha) << 16 | towards(d >> 24, s >> 24, alpha) << 24;
}

// A pixel of `s` with coverage alpha over `d`, the painter's own formula on every
// processor: (s * alpha + d * (255 - alpha)) / 256, rounded down once. SDL blits a
// picture's alpha with two roundings, differently on x86 (SIMD: s and d each
// weighted and rounded down) and elsewhere (plain C: d moved toward s by alpha/256);
// this stays within one level of both, which are up to two apart. Two channels at a
// time: each sum stays below 2^16, so they do not meet.
inline std::uint32_t over(std::uint32_t d, std::uint32_t s, std::uint32_t alpha) {
    const std::uint32_t rest = 255 - alpha;
    const std::uint32_t even = ((s & 0xFF00FF) * alpha + (d & 0xFF00FF) * rest) >> 8 & 0xFF00FF;
    const std::uint32_t odd = ((s >> 8 & 0xFF00FF) * alpha + (d >> 8 & 0xFF00FF) * rest) >> 8 & 0xFF00FF;
    return even | odd << 8;
}

void fillRow(std::uint32_t* out, int n, std::uint32_t pixel) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i p = _mm_set1_epi32(static_cast<int>(pixel));
    // Unaligned stores, since a row may start at any pixel.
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
    // The colour spread over 16-bit lanes, twice; both halves of the four pixels are blended
    // against it.
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), zero);
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i bits = _mm_set1_epi32(static_cast<int>(opaqueBits));
    for (; x + 4 <= n; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + x);
        const __m128i d = _mm_loadu_si128(at);
        // A negative difference works through wrapping: s - d = -1 is 65535, times 128 leaves
        // 65408, shifted 255, and adding 255 to a byte takes one away.
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, _mm_unpacklo_epi8(d, zero)), a), 8);
        const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, _mm_unpackhi_epi8(d, zero)), a), 8);
        _mm_storeu_si128(at, _mm_or_si128(_mm_add_epi8(d, _mm_packus_epi16(lo, hi)), bits));
    }
#endif
    for (; x < n; ++x) out[x] = blend(out[x], pixel, alpha) | opaqueBits;
}

// A run of pixels under `pixel` at one alpha, by the formula of `over`.
void overRow(std::uint32_t* out, int n, std::uint32_t pixel, std::uint32_t alpha, std::uint32_t opaqueBits) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), zero);
    // s * alpha + d * rest is at most 255 * 255: it fits an unsigned 16-bit lane.
    const __m128i part = _mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(alpha)));
    const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - alpha));
    const __m128i bits = _mm_set1_epi32(static_cast<int>(opaqueBits));
    for (; x + 4 <= n; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + x);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(part, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), rest)), 8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(part, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), rest)), 8);
        _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), bits));
    }
#endif
    for (; x < n; ++x) out[x] = over(out[x], pixel, alpha) | opaqueBits;
}

}  // namespace

std::optional<SurfaceDraw> SurfaceDraw::of(SDL_Surface* surface) {
    // A surface that needs locking is refused: the drawing calls use its pixels without ever
    // locking it.
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return std::nullopt;
    const SDL_PixelFormat* f = surface->format;
    // No loss means eight bits a channel, and shifts in multiples of 8 put each channel in a byte
    // of its own, as the blending needs.
    const bool bytes = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 &&
                       f->Gshift % 8 == 0 && f->Bshift % 8 == 0;
    if (!bytes) return std::nullopt;
    return SurfaceDraw(surface);
}

// Narrows `rect` in place, so callers pass a copy and keep the uncut corner to work out which part
// of a mask or picture is left.
bool SurfaceDraw::within(SDL_Rect& rect, const SDL_Rect& clip) const {
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    SDL_Rect limit;
    return SDL_IntersectRect(&clip, &whole, &limit) && SDL_IntersectRect(&rect, &limit, &rect);
}

std::uint32_t SurfaceDraw::pixelOf(SDL_Color c) const {
    // Mapped as opaque; the colour's own alpha is applied by the blending instead.
    return SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
}

std::uint32_t SurfaceDraw::blendedOver(std::uint32_t below, SDL_Color color) const {
    blendRow(&below, 1, pixelOf(color), color.a, surface_->format->Amask);
    return below;
}

void SurfaceDraw::fillPixel(const SDL_Rect& rect, std::uint32_t pixel) const {
    for (int y = rect.y; y < rect.y + rect.h; ++y) fillRow(row(y) + rect.x, rect.w, pixel);
}

void SurfaceDraw::fillSpan(int x, int y, int n, std::uint32_t pixel) const {
    fillRow(row(y) + x, n, pixel);
}

void SurfaceDraw::fill(const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color) const {
    SDL_Rect rect = area;
    if (color.a == 0 || !within(rect, clip)) return;
    const std::uint32_t pixel = pixelOf(color), opaqueBits = surface_->format->Amask;
    if (color.a == 255) return fillPixel(rect, pixel);
    for (int y = rect.y; y < rect.y + rect.h; ++y) blendRow(row(y) + rect.x, rect.w, pixel, color.a, opaqueBits);
}

void SurfaceDraw::mask(const Coverage& mask, int x, int y, bool flipX, bool flipY, const SDL_Rect& clip,
                       SDL_Color color) const {
    SDL_Rect rect{x, y, mask.width(), mask.height()};
    if (color.a == 0 || !within(rect, clip)) return;
    const std::uint32_t pixel = pixelOf(color), opaqueBits = surface_->format->Amask;
    const int left = rect.x, right = rect.x + rect.w, w = mask.width();
    // Mask column m lands on screen column x + m, or x + w - 1 - m mirrored.
    auto column = [&](int m) { return flipX ? x + w - 1 - m : x + m; };
    // `m` counts mask columns, mirrored or not; columns outside the cut rectangle are skipped
    // here, one at a time.
    auto soft = [&](std::uint32_t* out, int m, std::uint8_t coverage) {
        const int at = column(m);
        if (at < left || at >= right) return;
        // The colour's own alpha scales the coverage, rounded as a tinted copy would be.
        const std::uint32_t alpha = (coverage * std::uint32_t{color.a} + 127) / 255;
        // Coverage files whole pixels outside the longest run among the soft ones, so 255 does
        // occur here, and `over` would leave it slightly dim.
        if (alpha == 255)
            out[at] = pixel;
        else if (alpha != 0)
            out[at] = over(out[at], pixel, alpha) | opaqueBits;
    };
    for (int ty = rect.y; ty < rect.y + rect.h; ++ty) {
        // Mirrored, the rows count from the bottom: in a mask 10 high, the third line drawn reads
        // row 7.
        const Coverage::Row& r = mask.row(flipY ? mask.height() - 1 - (ty - y) : ty - y);
        std::uint32_t* out = row(ty);
        const std::uint8_t* values = mask.soft(r);
        // `values` moves on even for a column that is clipped away; otherwise the later pixels,
        // and the loop after the whole run, would read the wrong coverage.
        for (int m = r.begin; m < r.wholeBegin; ++m) soft(out, m, *values++);
        // The whole run, as columns on the screen.
        int from = flipX ? column(r.wholeEnd - 1) : column(r.wholeBegin);
        // Mirrored at x = 100 with w = 10, a whole run [2, 6) starts at column(5) = 104 and ends
        // before 108. An empty run gives to == from and draws nothing.
        int to = from + (r.wholeEnd - r.wholeBegin);
        from = std::max(from, left), to = std::min(to, right);
        if (to > from) {
            // Below full alpha the run uses the formula of the soft pixels, so no seam shows
            // between the inside and the rim.
            if (color.a == 255)
                fillRow(out + from, to - from, pixel);
            else
                overRow(out + from, to - from, pixel, color.a, opaqueBits);
        }
        for (int m = r.wholeEnd; m < r.end; ++m) soft(out, m, *values++);
    }
}

void SurfaceDraw::picture(const std::uint32_t* pixels, int pitch, const SDL_Rect& src, int x, int y,
                          const SDL_Rect& clip, std::optional<std::uint32_t> under) const {
    SDL_Rect rect{x, y, src.w, src.h};
    if (!within(rect, clip)) return;
    // Clear pixels leave the target alone and opaque ones are copied; the others weigh the
    // picture (its alpha byte taken as opaque) and the target each by alpha and round down.
    auto onePixel = [](std::uint32_t s, std::uint32_t d) {
        const std::uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        const std::uint32_t opaque = s | 0xFF000000u, rest = 255 - a;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (((opaque >> shift & 0xFF) * a >> 8) + ((d >> shift & 0xFF) * rest >> 8)) << shift;
        return out;
    };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), alphaByte = _mm_set1_epi32(-16777216);
    const __m128i below = _mm_set1_epi32(static_cast<int>(under.value_or(0)));
    auto twoPixels = [&](__m128i s, __m128i d) {  // 16-bit lanes
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i opaque = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(opaque, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    };
#endif
    for (int ty = rect.y; ty < rect.y + rect.h; ++ty) {
        const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(src.y + ty - y) * pitch + (src.x + rect.x - x);
        std::uint32_t* out = row(ty) + rect.x;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= rect.w; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i alpha = _mm_and_si128(s, alphaByte);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, alphaByte);
            auto* at = reinterpret_cast<__m128i*>(out + i);
            if (_mm_movemask_epi8(clear) == 0xFFFF) {
                if (under) _mm_storeu_si128(at, below);
                continue;
            }
            if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                _mm_storeu_si128(at, s);
                continue;
            }
            const __m128i d = under ? below : _mm_loadu_si128(at);
            const __m128i lo = twoPixels(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = twoPixels(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            __m128i blended = _mm_packus_epi16(lo, hi);
            blended = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
            blended = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
            _mm_storeu_si128(at, blended);
        }
#endif
        for (; i < rect.w; ++i) out[i] = onePixel(in[i], under ? *under : out[i]);
    }
}

void SurfaceDraw::fadedPicture(const std::uint32_t* pixels, int pitch, const SDL_Rect& src, int x, int y,
                               const SDL_Rect& clip, std::uint8_t fade) const {
    SDL_Rect rect{x, y, src.w, src.h};
    if (fade == 0 || !within(rect, clip)) return;
    const SDL_PixelFormat* f = surface_->format;
    const std::uint32_t opaqueBits = f->Amask;
    // As SDL blends a faded picture: the alpha faded, the colour weighted by it, then over,
    // each step rounded down.
    auto onePixel = [&](std::uint32_t s, std::uint32_t d) {
        // Alpha 200 at fade 128 gives a = 100; a channel of 200 over 50 then becomes 78 + 30 =
        // 108.
        const std::uint32_t a = (s >> 24) * fade / 255;
        auto channel = [&](std::uint32_t sc, int shift) {
            return (sc * a / 255 + (255 - a) * (d >> shift & 0xFF) / 255) << shift;
        };
        // The picture's channels sit at fixed ARGB places and are moved to wherever the surface
        // keeps its own.
        return channel(s >> 16 & 0xFF, f->Rshift) | channel(s >> 8 & 0xFF, f->Gshift) | channel(s & 0xFF, f->Bshift) |
               opaqueBits;
    };
#if defined(__SSE2__)
    // The four-pixel path leaves every byte in its place, so it serves only a surface laid out
    // like the picture; others go through onePixel.
    const bool sameLayout = f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0;
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), fades = _mm_set1_epi16(fade);
    const __m128i bits = _mm_set1_epi32(static_cast<int>(opaqueBits));
    // x / 255 rounded down, exact for x up to 255 * 255.
    auto div255 = [](__m128i v) {
        // For example 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives 65280 >> 8 =
        // 255, all without overflowing 16 bits.
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
    };
    auto twoPixels = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);  // each pixel's alpha in its lanes
        a = div255(_mm_mullo_epi16(a, fades));
        return _mm_add_epi16(div255(_mm_mullo_epi16(s, a)), div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
    };
#endif
    for (int ty = rect.y; ty < rect.y + rect.h; ++ty) {
        // The source starts as far in as the clip cut off: with x = -5 and the row cut at 0,
        // reading begins five pixels into `src`. `src` itself is not checked, so it must lie
        // inside the picture.
        const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(src.y + ty - y) * pitch + (src.x + rect.x - x);
        std::uint32_t* out = row(ty) + rect.x;
        int i = 0;
#if defined(__SSE2__)
        if (sameLayout)
            for (; i + 4 <= rect.w; i += 4) {
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
                auto* at = reinterpret_cast<__m128i*>(out + i);
                const __m128i d = _mm_loadu_si128(at);
                const __m128i lo = twoPixels(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
                const __m128i hi = twoPixels(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
                _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), bits));
            }
#endif
        for (; i < rect.w; ++i) out[i] = onePixel(in[i], out[i]);
    }
}

// `values` must hold width * height bytes, and the width must fit the 16-bit columns of Row.
Coverage::Coverage(int width, int height, const std::vector<std::uint8_t>& values) : width_(width), height_(height) {
    rows_.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* v = values.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // In a row without coverage `begin` runs up to the width, and all four bounds end there,
        // so nothing is drawn.
        int begin = 0, end = width;
        while (begin < end && v[begin] == 0) ++begin;
        while (end > begin && v[end - 1] == 0) --end;
        // The longest run of whole coverage.
        int wholeBegin = end, wholeEnd = end;
        // The row 0 90 255 255 40 255 0 gives begin 1, whole [2, 4) and end 6, with 90, 40 and 255
        // kept as soft. Of equally long runs the first stays.
        for (int x = begin; x < end;) {
            if (v[x] != 255) {
                ++x;
                continue;
            }
            int run = x;
            while (run < end && v[run] == 255) ++run;
            if (run - x > wholeEnd - wholeBegin) wholeBegin = x, wholeEnd = run;
            x = run;
        }
        Row& r = rows_[static_cast<std::size_t>(y)];
        // The offset is taken before this row's soft values are appended, so it points at the
        // first of them.
        r = Row{static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(wholeBegin),
                static_cast<std::uint16_t>(wholeEnd), static_cast<std::uint16_t>(end),
                static_cast<std::uint32_t>(soft_.size())};
        soft_.insert(soft_.end(), v + begin, v + wholeBegin);
        soft_.insert(soft_.end(), v + wholeEnd, v + end);
    }
}

std::uint8_t Coverage::at(int x, int y) const {
    const Row& r = row(y);
    if (x < r.begin || x >= r.end) return 0;
    if (x >= r.wholeBegin && x < r.wholeEnd) return 255;
    // The right-hand values follow the left-hand ones directly: in the row 0 90 255 255 40 255 0,
    // x = 5 reads index 1 + 1 = 2, the 255.
    return soft(r)[x < r.wholeBegin ? x - r.begin : (r.wholeBegin - r.begin) + (x - r.wholeEnd)];
}

}  // namespace engine::sdl
