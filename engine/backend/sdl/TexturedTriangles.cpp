#include "engine/backend/sdl/TexturedTriangles.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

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

// A quotient n / d (n >= 0) kept while n moves by a fixed step: no division per pixel,
// and no branch either (the carry is as likely as not).
struct Step {
    long long dq = 0, dr = 0;
    Step(long long step, long long divisor) : dq(floorDiv(step, divisor)), dr(step - dq * divisor) {}
};
struct Quotient {
    long long q, r;
    Quotient(long long n, long long d) : q(n / d), r(n - n / d * d) {}
    void next(const Step& s, long long d) {
        r += s.dr;
        const long long carry = r >= d;
        r -= carry * d;
        q += s.dq + carry;
    }
};

struct Target {
    std::uint8_t* pixels;
    int pitch;
    int rShift, gShift, bShift, aShift;
    std::uint32_t aMask, keptBits;
};

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return pixel >> shift & 0xFF;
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
    const std::uint32_t modR = c.r, modG = c.g, modB = c.b, modA = c.a;

    for (int y = 0; y < box.h; ++y) {
        long long first = 0, last = box.w - 1;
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
                        box.x;
            for (long long x = first; x <= last; ++x, u.next(uStep, area), v.next(vStep, area)) {
                const std::uint32_t texel = tex.pixels[v.q * tex.pitch + u.q];
                std::uint32_t& pixel = out[x];
                const std::uint32_t sa = (texel >> 24) * modA / 255;
                if (sa == 0) {
                    // SDL writes the pixel back, unchanged but for bits no channel holds.
                    if (pixel & ~t.keptBits) pixel &= t.keptBits;
                    continue;
                }
                std::uint32_t sr = (texel >> 16 & 0xFF) * modR / 255, sg = (texel >> 8 & 0xFF) * modG / 255,
                              sb = (texel & 0xFF) * modB / 255;
                if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
                const std::uint32_t rest = 255 - sa;
                const std::uint32_t dr = sr + rest * channel(pixel, t.rShift) / 255,
                                    dg = sg + rest * channel(pixel, t.gShift) / 255,
                                    db = sb + rest * channel(pixel, t.bShift) / 255;
                std::uint32_t done = dr << t.rShift | dg << t.gShift | db << t.bShift;
                if (t.aMask) done |= (sa + rest * channel(pixel, t.aShift) / 255) << t.aShift;
                pixel = done;
            }
        }
        for (int k = 0; k < 3; ++k) row[k] += stepY[k];
    }
}

}  // namespace

bool blendTexturedTriangles(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& texture,
                            const SDL_Vertex* vertices, int count) {
    if (!target || !texture.pixels || texture.width <= 0 || texture.height <= 0 || count % 3 != 0) return false;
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
    }
    const Target t{static_cast<std::uint8_t*>(target->pixels),
                   target->pitch,
                   f->Rshift,
                   f->Gshift,
                   f->Bshift,
                   f->Ashift,
                   f->Amask,
                   f->Rmask | f->Gmask | f->Bmask | f->Amask};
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
