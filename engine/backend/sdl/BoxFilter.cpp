#include "engine/backend/sdl/BoxFilter.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine::sdl {

namespace {

// Where each source pixel of a row goes: pixel i spans [i*dw, (i+1)*dw) and column x
// [x*sw, (x+1)*sw), so a pixel lies in one column or straddles two (dw <= sw).
struct Spread {
    int column;
    std::uint32_t first, second;  // its overlap with `column` and with the next one
};

std::vector<Spread> spreadOf(int sw, int dw) {
    std::vector<Spread> out(static_cast<std::size_t>(sw));
    int x = 0;
    std::int64_t edge = sw;  // where column x ends
    for (int i = 0; i < sw; ++i) {
        const std::int64_t start = std::int64_t{i} * dw, end = start + dw;
        Spread& s = out[static_cast<std::size_t>(i)];
        s.column = x;
        if (end < edge) {
            s.first = static_cast<std::uint32_t>(dw), s.second = 0;
            continue;
        }
        s.first = static_cast<std::uint32_t>(edge - start);
        s.second = x + 1 < dw ? static_cast<std::uint32_t>(end - edge) : 0;
        ++x;
        edge += sw;
    }
    return out;
}

// A source row as four runs of `sw` values: alpha-weighted red, green, blue, then alpha.
// False when the whole row is clear (a picture's margins), which then adds nothing.
bool unpack(const std::uint32_t* row, int sw, std::uint32_t* out) {
    std::uint32_t *r = out, *g = out + sw, *b = out + 2 * sw, *al = out + 3 * sw;
    std::uint32_t any = 0;
    for (int i = 0; i < sw; ++i) {
        const std::uint32_t p = row[i], a = p >> 24;
        r[i] = a * (p >> 16 & 0xFF), g[i] = a * (p >> 8 & 0xFF), b[i] = a * (p & 0xFF), al[i] = a;
        any |= a;
    }
    return any != 0;
}

// The filter's busiest loop; x86 machines that have 32-bit vector multiplies (AVX2) get a copy using them.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void addWeighted(const std::uint32_t* row, std::uint32_t w, std::uint32_t* to, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) to[k] += row[k] * w;
}

// Rows are gathered first (each source column summed down the rows an output row covers),
// then each gathered row is spread across the output columns: the spreading, which
// cannot run in vector lanes, is done once per output row rather than once per source row.
template <typename Sum>
void down(const ArgbPixels& src, std::uint32_t* out, int dw, int dh, int outPitch, std::uint32_t tint) {
    const int sw = src.width, sh = src.height;
    const std::size_t n = static_cast<std::size_t>(sw) * 4;
    const std::vector<Spread> spread = spreadOf(sw, dw);
    std::vector<std::uint32_t> row(n), gathered(n, 0);
    std::vector<Sum> sums(static_cast<std::size_t>(dw + 1) * 4);
    bool inked = false;     // whether the current source row adds anything
    bool anything = false;  // whether the output row has gathered anything
    auto gather = [&](std::uint32_t w) {
        if (!inked) return;
        addWeighted(row.data(), w, gathered.data(), n);
        anything = true;
    };
    // Each output pixel covers sw * sh units of area.
    const double perArea = 1.0 / (static_cast<double>(sw) * static_cast<double>(sh));
    auto emit = [&](int y) {
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        if (!anything) {
            std::fill(line, line + dw, 0u);
            return;
        }
        anything = false;
        std::fill(sums.begin(), sums.end(), Sum{0});
        const std::uint32_t *ir = gathered.data(), *ig = ir + sw, *ib = ig + sw, *ia = ib + sw;
        Sum *r = sums.data(), *g = r + dw + 1, *b = g + dw + 1, *al = b + dw + 1;
        for (int i = 0; i < sw; ++i) {
            // A pixel with no second column adds nothing to the spare one at the end.
            const Spread& s = spread[static_cast<std::size_t>(i)];
            const auto x = static_cast<std::size_t>(s.column);
            const Sum f = s.first, n2 = s.second;
            r[x] += ir[i] * f, g[x] += ig[i] * f, b[x] += ib[i] * f, al[x] += ia[i] * f;
            r[x + 1] += ir[i] * n2, g[x + 1] += ig[i] * n2, b[x + 1] += ib[i] * n2, al[x + 1] += ia[i] * n2;
        }
        for (int x = 0; x < dw; ++x) {
            if (al[x] == 0) {
                line[x] = 0;
                continue;
            }
            const double perAlpha = 1.0 / static_cast<double>(al[x]);
            auto mean = [perAlpha](Sum c) {
                return std::min(255u, static_cast<std::uint32_t>(static_cast<double>(c) * perAlpha + 0.5));
            };
            const std::uint32_t alpha =
                std::min(255u, static_cast<std::uint32_t>(static_cast<double>(al[x]) * perArea + 0.5));
            const std::uint32_t p = alpha << 24 | mean(r[x]) << 16 | mean(g[x]) << 8 | mean(b[x]);
            line[x] = tint == 0xFFFFFF ? p : tinted(p, tint);
        }
        std::fill(gathered.begin(), gathered.end(), 0u);
    };
    // Row j spans [j*dh, (j+1)*dh), output row y [y*sh, (y+1)*sh).
    int y = 0;
    std::int64_t edge = sh;  // where output row y ends
    for (int j = 0; j < sh; ++j) {
        inked = unpack(src.pixels + static_cast<std::ptrdiff_t>(j) * src.pitch, sw, row.data());
        const std::int64_t start = std::int64_t{j} * dh, end = start + dh;
        if (end < edge) {
            gather(static_cast<std::uint32_t>(dh));
            continue;
        }
        gather(static_cast<std::uint32_t>(edge - start));
        emit(y);
        const std::int64_t rest = end - edge;
        ++y;
        edge += sh;
        if (rest > 0 && y < dh) gather(static_cast<std::uint32_t>(rest));
    }
}

}  // namespace

std::uint32_t tinted(std::uint32_t argb, std::uint32_t tint) {
    auto mul = [](std::uint32_t c, std::uint32_t k) { return (c * k + 127) / 255; };
    return (argb & 0xFF000000u) | mul(argb >> 16 & 0xFF, tint >> 16 & 0xFF) << 16 |
           mul(argb >> 8 & 0xFF, tint >> 8 & 0xFF) << 8 | mul(argb & 0xFF, tint & 0xFF);
}

void averageDown(const ArgbPixels& src, std::uint32_t* out, int width, int height, int outPitch, std::uint32_t tint) {
    // A source column summed down an output row reaches sh * 255 * 255: 32 bits hold it for
    // pictures up to 66,000 pixels high; a whole output pixel needs 64 bits past 66,000 pixels.
    constexpr std::uint64_t kFull = 255 * 255;
    if (!src.pixels || !out || width <= 0 || height <= 0 || width > src.width || height > src.height ||
        static_cast<std::uint64_t>(src.height) * kFull > std::numeric_limits<std::uint32_t>::max())
        return;
    if (static_cast<std::uint64_t>(src.width) * static_cast<std::uint64_t>(src.height) * kFull <=
        std::numeric_limits<std::uint32_t>::max())
        down<std::uint32_t>(src, out, width, height, outPitch, tint);
    else
        down<std::uint64_t>(src, out, width, height, outPitch, tint);
}

}  // namespace engine::sdl
