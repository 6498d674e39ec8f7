#include "engine/backend/sdl/TexturedTriangles.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// SDL keeps triangle corners in fixed point with one bit below the pixel.
constexpr int kFixedBits = 1;

struct Point {
    int x = 0, y = 0;
};

// (b - a) x (c - a)
long long cross(Point a, Point b, long long cx, long long cy) {
    return static_cast<long long>(b.x - a.x) * (cy - a.y) - static_cast<long long>(b.y - a.y) * (cx - a.x);
}

// The top-left rule: which edges own the pixels whose centres lie exactly on them.
bool topLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

long long floorDiv(long long a, long long b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
long long ceilDiv(long long a, long long b) {  // b > 0
    return -floorDiv(-a, b);
}

// A quotient n / d (n >= 0) kept while n moves by a fixed step: no division per pixel.
struct Step {
    long long dq = 0, dr = 0;
    Step(long long step, long long divisor) : dq(floorDiv(step, divisor)), dr(step - dq * divisor) {}
};
struct Quotient {
    long long q, r;
    Quotient(long long n, long long d) : q(n / d), r(n - n / d * d) {}
};

// The window's surface is XRGB and offscreen ones ARGB: those two keep their shifts in
// the loop's code; any other 8-8-8(-8) layout reads them from the format.
enum class Layout { Xrgb, Argb, Other };

struct Target {
    std::uint8_t* pixels;
    int pitch;
    int rShift, gShift, bShift, aShift;
    std::uint32_t aMask, keptBits;
    Layout layout;
};

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return pixel >> shift & 0xFF;
}

// Where a row's run starts in the texture (texel column, its remainder; row offset, its
// remainder) and how many pixels it has; and how those move from one pixel to the next.
struct Run {
    int u, ur, vOffset, vr, length;
};
struct Steps {
    int du, dur, dvOffset, dvr, pitch, area;
};

#if defined(__SSE2__)
// x / 255 rounded down, exactly, for every 16-bit x: (x * 0x8081) >> 23.
inline __m128i divide255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two texels over two target pixels, a channel in each 16-bit lane, with SDL's blend:
// the texel modulated by the colour, its colour by its alpha, then over the target
// by what that alpha leaves. A clear texel gives the target back.
inline __m128i blendTwo(__m128i texel, __m128i target, __m128i colour) {
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1), full = _mm_set1_epi16(255);
    const __m128i tinted = divide255(_mm_mullo_epi16(texel, colour));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
    const __m128i byAlpha = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
    const __m128i source = divide255(_mm_mullo_epi16(tinted, byAlpha));
    return _mm_add_epi16(source, divide255(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), target)));
}
#endif

template <Layout L>
// Inlined into its row's loop: called out of line, a run's state goes through memory (a tenth slower).
__attribute__((always_inline)) inline void blendRun(const Target& t, std::uint32_t* out, const TexturePixels& tex,
                                                    Run run, const Steps& s, SDL_Color c) {
    const int rShift = L == Layout::Other ? t.rShift : 16, gShift = L == Layout::Other ? t.gShift : 8,
              bShift = L == Layout::Other ? t.bShift : 0, aShift = L == Layout::Other ? t.aShift : 24;
    const std::uint32_t kept = L == Layout::Xrgb ? 0x00FFFFFFu : L == Layout::Argb ? 0xFFFFFFFFu : t.keptBits;
    const bool hasAlpha = L == Layout::Xrgb ? false : L == Layout::Argb ? true : t.aMask != 0;
    const std::uint32_t modR = c.r, modG = c.g, modB = c.b, modA = c.a;
    const std::uint32_t* texels = tex.pixels;
    // The texel under the next pixel: each quotient moves by its step, carrying without a branch.
    auto nextTexel = [&] {
        const std::uint32_t texel = texels[run.vOffset + run.u];
        run.ur += s.dur;
        const int carryU = run.ur >= s.area;
        run.ur -= carryU * s.area;
        run.u += s.du + carryU;
        run.vr += s.dvr;
        const int carryV = run.vr >= s.area;
        run.vr -= carryV * s.area;
        run.vOffset += s.dvOffset + carryV * s.pitch;
        return texel;
    };
    int x = 0;
#if defined(__SSE2__)
    if constexpr (L != Layout::Other) {
        // The target's channels sit as the texture's do: four pixels at a time.
        const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi32(static_cast<int>(kept));
        const __m128i colour = _mm_setr_epi16(static_cast<short>(modB), static_cast<short>(modG),
                                              static_cast<short>(modR), static_cast<short>(modA),
                                              static_cast<short>(modB), static_cast<short>(modG),
                                              static_cast<short>(modR), static_cast<short>(modA));
        for (; x + 4 <= run.length; x += 4) {
            const std::uint32_t t0 = nextTexel(), t1 = nextTexel(), t2 = nextTexel(), t3 = nextTexel();
            const __m128i texel = _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                                 static_cast<int>(t3));
            auto* at = reinterpret_cast<__m128i*>(out + x);
            const __m128i target = _mm_loadu_si128(at);
            const __m128i low = blendTwo(_mm_unpacklo_epi8(texel, zero), _mm_unpacklo_epi8(target, zero), colour);
            const __m128i high = blendTwo(_mm_unpackhi_epi8(texel, zero), _mm_unpackhi_epi8(target, zero), colour);
            _mm_storeu_si128(at, _mm_and_si128(_mm_packus_epi16(low, high), keep));
        }
    }
#endif
    for (; x < run.length; ++x) {
        const std::uint32_t texel = nextTexel();
        std::uint32_t& pixel = out[x];
        const std::uint32_t sa = (texel >> 24) * modA / 255;
        if (sa == 0) {
            // SDL writes the pixel back, unchanged but for bits no channel holds.
            if (pixel & ~kept) pixel &= kept;
            continue;
        }
        std::uint32_t sr = (texel >> 16 & 0xFF) * modR / 255, sg = (texel >> 8 & 0xFF) * modG / 255,
                      sb = (texel & 0xFF) * modB / 255;
        if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
        const std::uint32_t rest = 255 - sa;
        std::uint32_t done = (sr + rest * channel(pixel, rShift) / 255) << rShift |
                             (sg + rest * channel(pixel, gShift) / 255) << gShift |
                             (sb + rest * channel(pixel, bShift) / 255) << bShift;
        if (hasAlpha) done |= (sa + rest * channel(pixel, aShift) / 255) << aShift;
        pixel = done;
    }
}

// Cuts a row [first, last] to the pixels whose texel may lie in the shown box, the texel
// under pixel x being at (u + x du, v + x dv): a pixel or more wider at each end than exact,
// far more than the doubles' rounding.
struct Within {
    double from, to;
};
inline void within(double at, double by, int lo, int hi, Within& w) {
    if (std::abs(by) < 1e-9) {
        // Along the row the texel keeps this coordinate (to far less than a texel).
        if (at < lo - 1e-3 || at > hi + 1e-3) w.to = -1e9;
        return;
    }
    const double a = (lo - at) / by, b = (hi - at) / by;
    w.from = std::max(w.from, std::min(a, b)), w.to = std::min(w.to, std::max(a, b));
}
inline void shownAcross(const ShownBox& shown, double u, double du, double v, double dv, long long& first,
                        long long& last) {
    Within w{static_cast<double>(first), static_cast<double>(last)};
    within(u, du, shown.u0, shown.u1, w);
    within(v, dv, shown.v0, shown.v1, w);
    if (w.to < w.from) {
        last = first - 1;
        return;
    }
    // Both are at least `first`, so not negative: truncating rounds down.
    first = std::max(first, static_cast<long long>(w.from) - 1);
    last = std::min(last, static_cast<long long>(w.to) + 2);
}

// One triangle, corners in fixed point, texel corners in texture pixels.
void triangle(const Target& t, const SDL_Rect& bounds, const TexturePixels& tex, std::array<Point, 3> s,
              const std::array<Point, 3>& d, SDL_Color c) {
    const long long signedArea = cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return;
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits, (maxY - minY) >> kFixedBits};
    // Texel coordinates reach their largest value itself: the last row and column are pulled in by one.
    const int sMaxX = std::max({s[0].x, s[1].x, s[2].x}), sMinX = std::min({s[0].x, s[1].x, s[2].x});
    const int sMaxY = std::max({s[0].y, s[1].y, s[2].y}), sMinY = std::min({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (sMaxX > sMinX && p.x == sMaxX) --p.x;
        if (sMaxY > sMinY && p.y == sMaxY) --p.y;
    }
    if (!SDL_IntersectRect(&box, &bounds, &box)) return;

    const bool clockwise = signedArea > 0;
    const long long area = std::llabs(signedArea);
    const int sign = clockwise ? 1 : -1;
    // Each edge's value at the first pixel centre of the box, and its steps along x and y.
    const long long px = (static_cast<long long>(box.x) << kFixedBits) + 1,
                    py = (static_cast<long long>(box.y) << kFixedBits) + 1;
    const std::array<Point, 3> from{d[1], d[2], d[0]}, to{d[2], d[0], d[1]};
    std::array<long long, 3> row{}, stepX{}, stepY{}, bias{};
    for (int k = 0; k < 3; ++k) {
        row[k] = sign * cross(from[k], to[k], px, py);
        stepX[k] = sign * (static_cast<long long>(from[k].y - to[k].y) << kFixedBits);
        stepY[k] = sign * (static_cast<long long>(to[k].x - from[k].x) << kFixedBits);
        bias[k] = topLeft(from[k], to[k], clockwise) ? 0 : -1;
    }
    // texel = (w0 * (s0 - s2) + w1 * (s1 - s2) + s2 * area) / area
    const long long u0 = s[0].x - s[2].x, u1 = s[1].x - s[2].x, v0 = s[0].y - s[2].y, v1 = s[1].y - s[2].y;
    const Step uStep(stepX[0] * u0 + stepX[1] * u1, area), vStep(stepX[0] * v0 + stepX[1] * v1, area);
    const Steps steps{static_cast<int>(uStep.dq), static_cast<int>(uStep.dr),
                      static_cast<int>(vStep.dq) * tex.pitch, static_cast<int>(vStep.dr), tex.pitch,
                      static_cast<int>(area)};

    // Where the texel (in texel units, not rounded) lies at the box's first pixel and how it
    // moves along a row and down a column: for cutting the rows to the texture's shown box.
    const double perArea = 1.0 / static_cast<double>(area);
    const double uAt = static_cast<double>(row[0] * u0 + row[1] * u1) * perArea + s[2].x,
                 vAt = static_cast<double>(row[0] * v0 + row[1] * v1) * perArea + s[2].y;
    const double uByX = static_cast<double>(stepX[0] * u0 + stepX[1] * u1) * perArea,
                 uByY = static_cast<double>(stepY[0] * u0 + stepY[1] * u1) * perArea,
                 vByX = static_cast<double>(stepX[0] * v0 + stepX[1] * v1) * perArea,
                 vByY = static_cast<double>(stepY[0] * v0 + stepY[1] * v1) * perArea;
    for (int y = 0; y < box.h; ++y) {
        long long first = 0, last = box.w - 1;
        if (tex.shown) shownAcross(*tex.shown, uAt + y * uByY, uByX, vAt + y * vByY, vByX, first, last);
        for (int k = 0; k < 3 && first <= last; ++k) {
            const long long a = row[k] + bias[k];
            if (stepX[k] > 0)
                first = std::max(first, ceilDiv(-a, stepX[k]));
            else if (stepX[k] < 0)
                last = std::min(last, floorDiv(a, -stepX[k]));
            else if (a < 0)
                last = -1;
        }
        if (first <= last) {
            const long long w0 = row[0] + first * stepX[0], w1 = row[1] + first * stepX[1];
            Quotient u(w0 * u0 + w1 * u1 + static_cast<long long>(s[2].x) * area, area);
            Quotient v(w0 * v0 + w1 * v1 + static_cast<long long>(s[2].y) * area, area);
            auto* out = reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(box.y + y) * t.pitch) +
                        box.x + first;
            const Run run{static_cast<int>(u.q),
                          static_cast<int>(u.r),
                          static_cast<int>(v.q) * tex.pitch,
                          static_cast<int>(v.r),
                          static_cast<int>(last - first + 1)};
            if (t.layout == Layout::Xrgb)
                blendRun<Layout::Xrgb>(t, out, tex, run, steps, c);
            else if (t.layout == Layout::Argb)
                blendRun<Layout::Argb>(t, out, tex, run, steps, c);
            else
                blendRun<Layout::Other>(t, out, tex, run, steps, c);
        }
        for (int k = 0; k < 3; ++k) row[k] += stepY[k];
    }
}

}  // namespace

ShownBox shownBoxOf(const std::uint32_t* pixels, int pitch, int width, int height) {
    ShownBox b{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<std::ptrdiff_t>(y) * pitch + x] >> 24)
                b = {std::min(b.u0, x), std::min(b.v0, y), std::max(b.u1, x + 1), std::max(b.v1, y + 1)};
    if (b.u1 == 0) b = {};  // all clear
    return b;
}

bool blendTexturedTriangles(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& texture,
                            const SDL_Vertex* vertices, int count) {
    if (!target || !texture.pixels || texture.width <= 0 || texture.height <= 0 || count % 3 != 0 ||
        static_cast<long long>(texture.pitch) * texture.height > INT_MAX)
        return false;
    const SDL_PixelFormat* f = target->format;
    if (f->BytesPerPixel != 4 || f->Rloss || f->Gloss || f->Bloss || (f->Amask && f->Aloss)) return false;
    const float texW = static_cast<float>(texture.width), texH = static_cast<float>(texture.height);
    // Corners as SDL takes them: positions cut to whole pixels, then fixed point; texels cut too.
    auto corners = [&](int i, std::array<Point, 3>& s, std::array<Point, 3>& d) {
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[i + k];
            s[k] = {static_cast<int>(v.tex_coord.x * texW), static_cast<int>(v.tex_coord.y * texH)};
            d[k] = {static_cast<int>(v.position.x) * (1 << kFixedBits),
                    static_cast<int>(v.position.y) * (1 << kFixedBits)};
        }
    };
    for (int i = 0; i < count; i += 3) {
        const SDL_Vertex* v = vertices + i;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex &a = v[k], &b = v[(k + 1) % 3];
            if (a.position.x == b.position.x || a.position.y == b.position.y) return false;
            const SDL_Color &ca = a.color, &cb = b.color;
            if (ca.r != cb.r || ca.g != cb.g || ca.b != cb.b || ca.a != cb.a) return false;
            if (!(a.tex_coord.x >= 0 && a.tex_coord.y >= 0 && a.tex_coord.x <= 1 && a.tex_coord.y <= 1)) return false;
            if (!(std::abs(a.position.x) < 16384 && std::abs(a.position.y) < 16384)) return false;
        }
        // SDL keeps texel x area in an int: past that it overflows, and is not worth matching.
        std::array<Point, 3> s{}, d{};
        corners(i, s, d);
        const long long area = std::llabs(cross(d[0], d[1], d[2].x, d[2].y));
        for (const Point& p : s)
            if (static_cast<long long>(std::max(p.x, p.y)) * area > INT_MAX) return false;
        if (area >= 1LL << 30) return false;  // the loop steps in ints
    }
    const Target t{static_cast<std::uint8_t*>(target->pixels),
                   target->pitch,
                   f->Rshift,
                   f->Gshift,
                   f->Bshift,
                   f->Ashift,
                   f->Amask,
                   f->Rmask | f->Gmask | f->Bmask | f->Amask,
                   f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0
                       ? (f->Amask == 0 ? Layout::Xrgb : f->Ashift == 24 ? Layout::Argb : Layout::Other)
                       : Layout::Other};
    SDL_Rect bounds{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
    for (int i = 0; i < count; i += 3) {
        std::array<Point, 3> s{}, d{};
        corners(i, s, d);
        triangle(t, bounds, texture, s, d, vertices[i].color);
    }
    return true;
}

}  // namespace engine::sdl
