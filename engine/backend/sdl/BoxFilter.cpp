#include "engine/backend/sdl/BoxFilter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace engine::sdl {

namespace {

// A pixel's four channels side by side, so one vector multiply-add weighs a whole pixel
// (GCC and Clang vector types: SSE or AVX2 on desktops, NEON on phones).
// Lanes in memory order of a 0xAARRGGBB pixel: blue, green, red, alpha.
static_assert(std::endian::native == std::endian::little, "pixels are read blue byte first");
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));  // four pixels' bytes
using Words = std::uint16_t __attribute__((vector_size(16)));
using Bytes4 = std::uint8_t __attribute__((vector_size(4)));
using Pair = std::uint32_t __attribute__((vector_size(32)));  // two pixels' lanes
// Aligned as without AVX, where the buffers are made, so the AVX2 copy assumes no more.
using Lanes64 = std::uint64_t __attribute__((vector_size(32), aligned(16)));
using FloatLanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));

// Sums across a gathered row: 32-bit lanes, or 64-bit ones for large pictures.
template <typename Sum>
struct SumsOf;
template <>
struct SumsOf<std::uint32_t> {
    using type = Lanes;
};
template <>
struct SumsOf<std::uint64_t> {
    using type = Lanes64;
};

// A running sum in a buffer, in a struct: as a template argument the lanes' type would lose its alignment.
template <typename Sum>
struct Running {
    typename SumsOf<Sum>::type sum;
};

// A gathered row is summed from its start (`prefix[i]` holds pixels 0..i-1), so the sum over
// any stretch is the difference of the sums up to its two ends. Pixel i spans [i*dw, (i+1)*dw)
// units and output column x [x*sw, (x+1)*sw): an edge u = q*dw + r (0 < r <= dw) inside pixel q
// has the sum up to it (dw - r) * prefix[q] + r * prefix[q + 1]. Those sums may overflow,
// but unsigned lanes wrap around, so each difference, which is in range, is still exact.
template <typename Sum>
struct Edge {
    using Sums = typename SumsOf<Sum>::type;
    int pixel;          // q
    Sums before, here;  // dw - r and r, in every lane
};

template <typename Sum>
std::vector<Edge<Sum>> rightEdgesOf(int sw, int dw) {
    std::vector<Edge<Sum>> out(static_cast<std::size_t>(dw));
    for (int x = 0; x < dw; ++x) {
        const std::int64_t u = (x + std::int64_t{1}) * sw, q = (u - 1) / dw, r = u - q * dw;
        Edge<Sum>& e = out[static_cast<std::size_t>(x)];
        e.pixel = static_cast<int>(q);
        e.before = typename Edge<Sum>::Sums{} + static_cast<Sum>(dw - r);
        e.here = typename Edge<Sum>::Sums{} + static_cast<Sum>(r);
    }
    return out;
}

// The filter's busiest loop: adds a source row, weighted by `w`, to the column sums, four
// pixels at a time; the first row of an output row starts them afresh.
// False when the whole row is clear (a picture's margins): it added nothing.
template <bool kAfresh>
[[gnu::always_inline]] inline bool gatherRow(const std::uint32_t* row, int sw, std::uint32_t w, Lanes* to) {
    // With a 1 in place of its alpha byte, a pixel times its alpha is its weighted colour and its alpha.
    constexpr std::uint32_t kColour = 0xFFFFFF, kOne = 1u << 24;
    const Bytes16 noBytes{};
    const Words noWords{};
    Lanes ink{};
    int i = 0;
    for (; i + 4 <= sw; i += 4) {
        Lanes four;
        std::memcpy(&four, row + i, sizeof four);
        const Lanes alpha = four >> 24, weight = alpha * w;
        ink |= alpha;
        // Bytes widened to lanes by interleaving them with zeros, twice; two pixels to a vector
        // (one AVX2 register, two elsewhere).
        const Bytes16 bytes = reinterpret_cast<Bytes16>((four & kColour) | kOne);
        const Words low = reinterpret_cast<Words>(__builtin_shufflevector(bytes, noBytes, 0, 16, 1, 17, 2, 18, 3, 19, 4,
                                                                          20, 5, 21, 6, 22, 7, 23)),
                    high = reinterpret_cast<Words>(__builtin_shufflevector(bytes, noBytes, 8, 24, 9, 25, 10, 26, 11, 27,
                                                                           12, 28, 13, 29, 14, 30, 15, 31));
        Pair first = reinterpret_cast<Pair>(
                         __builtin_shufflevector(low, noWords, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15)) *
                     __builtin_shufflevector(weight, weight, 0, 0, 0, 0, 1, 1, 1, 1),
             second = reinterpret_cast<Pair>(__builtin_shufflevector(high, noWords, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5,
                                                                     13, 6, 14, 7, 15)) *
                      __builtin_shufflevector(weight, weight, 2, 2, 2, 2, 3, 3, 3, 3);
        if constexpr (!kAfresh) {
            Pair was;
            std::memcpy(&was, to + i, sizeof was);
            first += was;
            std::memcpy(&was, to + i + 2, sizeof was);
            second += was;
        }
        std::memcpy(to + i, &first, sizeof first);
        std::memcpy(to + i + 2, &second, sizeof second);
    }
    std::uint32_t tailInk = 0;
    for (; i < sw; ++i) {
        const std::uint32_t p = row[i], a = p >> 24;
        tailInk |= a;
        const Lanes v = Lanes{p & 0xFF, p >> 8 & 0xFF, p >> 16 & 0xFF, 1} * (a * w);
        if constexpr (kAfresh)
            to[i] = v;
        else
            to[i] += v;
    }
    return (tailInk | ink[0] | ink[1] | ink[2] | ink[3]) != 0;
}

// The mean colour from an output pixel's sums, its alpha from the area it covers. Each lane
// comes to at most 255 (plus float rounding far below half a level): its low byte is the channel.
FloatLanes floatsOf(const Lanes& s) {
    return __builtin_convertvector(reinterpret_cast<IntLanes>(s), FloatLanes);  // below 2^31: signed is quicker
}
FloatLanes floatsOf(const Lanes64& s) {
    return __builtin_convertvector(s, FloatLanes);
}

template <typename Sums>
std::uint32_t meanOf(const Sums& s, float perArea) {
    const FloatLanes sums = floatsOf(s), alpha = __builtin_shufflevector(sums, sums, 3, 3, 3, 3);
    // A clear pixel's colour sums are 0 too: the smallest float in place of no alpha keeps them 0.
    FloatLanes scale = 1.0f / (alpha + std::numeric_limits<float>::min());
    scale[3] = perArea;
    const FloatLanes mean = sums * scale;
    const auto bytes = reinterpret_cast<Bytes16>(__builtin_convertvector(mean + 0.5f, IntLanes));
    const Bytes4 channels = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12);
    std::uint32_t p;
    std::memcpy(&p, &channels, sizeof p);
    return p;
}

// Rows are gathered first (each source column summed down the rows an output row covers),
// then each output pixel takes its stretch of the gathered row.
template <typename Sum>
[[gnu::always_inline]] inline void downscale(const ArgbPixels& src, std::uint32_t* out, int dw, int dh, int outPitch,
                                             std::uint32_t tint) {
    using Sums = typename SumsOf<Sum>::type;
    const int sw = src.width, sh = src.height;
    const std::vector<Edge<Sum>> edges = rightEdgesOf<Sum>(sw, dw);
    std::vector<Lanes> gathered(static_cast<std::size_t>(sw));
    std::vector<Running<Sum>> prefix(static_cast<std::size_t>(sw) + 1);
    bool anything = false;  // whether the output row has gathered anything
    bool afresh = true;     // whether it has gathered no row yet
    auto gather = [&](int j, std::uint32_t w) {
        const std::uint32_t* row = src.pixels + static_cast<std::ptrdiff_t>(j) * src.pitch;
        anything |=
            afresh ? gatherRow<true>(row, sw, w, gathered.data()) : gatherRow<false>(row, sw, w, gathered.data());
        afresh = false;
    };
    // Each output pixel covers sw * sh units of area.
    const float perArea = 1.0f / (static_cast<float>(sw) * static_cast<float>(sh));
    auto emit = [&](int y) {
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        const bool inked = anything;
        anything = false, afresh = true;
        if (!inked) {
            std::fill(line, line + dw, 0u);
            return;
        }
        Sums run{};
        for (std::size_t i = 0; i < gathered.size(); ++i)
            prefix[i + 1].sum = run += __builtin_convertvector(gathered[i], Sums);
        Sums left{};  // the sum up to the column's left edge
        for (int x = 0; x < dw; ++x) {
            const Edge<Sum>& e = edges[static_cast<std::size_t>(x)];
            const auto q = static_cast<std::size_t>(e.pixel);
            const Sums right = prefix[q].sum * e.before + prefix[q + 1].sum * e.here, s = right - left;
            left = right;
            line[x] = meanOf(s, perArea);
        }
        if (tint != 0xFFFFFF)
            for (int x = 0; x < dw; ++x) line[x] = tinted(line[x], tint);
    };
    // Row j spans [j*dh, (j+1)*dh), output row y [y*sh, (y+1)*sh).
    int y = 0;
    std::int64_t edge = sh;  // where output row y ends
    for (int j = 0; j < sh; ++j) {
        const std::int64_t start = std::int64_t{j} * dh, end = start + dh;
        if (end < edge) {
            gather(j, static_cast<std::uint32_t>(dh));
            continue;
        }
        gather(j, static_cast<std::uint32_t>(edge - start));
        emit(y);
        const std::int64_t rest = end - edge;
        ++y;
        edge += sh;
        if (rest > 0 && y < dh) gather(j, static_cast<std::uint32_t>(rest));
    }
}

// x86 machines that have 32-bit vector multiplies (AVX2) get a copy using them, with
// everything it calls built in.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default"), flatten))
#endif
void downscaleWith(bool wideSums, const ArgbPixels& src, std::uint32_t* out, int dw, int dh, int outPitch,
                   std::uint32_t tint) {
    if (wideSums)
        downscale<std::uint64_t>(src, out, dw, dh, outPitch, tint);
    else
        downscale<std::uint32_t>(src, out, dw, dh, outPitch, tint);
}

}  // namespace

std::uint32_t tinted(std::uint32_t argb, std::uint32_t tint) {
    auto mul = [](std::uint32_t c, std::uint32_t k) { return (c * k + 127) / 255; };
    return (argb & 0xFF000000u) | mul(argb >> 16 & 0xFF, tint >> 16 & 0xFF) << 16 |
           mul(argb >> 8 & 0xFF, tint >> 8 & 0xFF) << 8 | mul(argb & 0xFF, tint & 0xFF);
}

void averageDown(const ArgbPixels& src, std::uint32_t* out, int width, int height, int outPitch, std::uint32_t tint) {
    // A source column summed down an output row reaches sh * 255 * 255: 32 bits hold it for
    // pictures up to 66,000 pixels high. A whole output pixel's sums reach sw * sh * 255 * 255:
    // 31 bits hold them up to 33,000 pixels, 64-bit lanes past that.
    constexpr std::uint64_t kFull = 255 * 255;
    if (!src.pixels || !out || width <= 0 || height <= 0 || width > src.width || height > src.height ||
        static_cast<std::uint64_t>(src.height) * kFull > std::numeric_limits<std::uint32_t>::max())
        return;
    const bool wideSums = static_cast<std::uint64_t>(src.width) * static_cast<std::uint64_t>(src.height) * kFull >
                          std::numeric_limits<std::int32_t>::max();
    downscaleWith(wideSums, src, out, width, height, outPitch, tint);
}

}  // namespace engine::sdl
