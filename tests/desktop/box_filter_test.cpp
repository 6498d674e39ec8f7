// The sized copies against a plain reference: the area each output pixel
// covers, averaged in doubles straight from the definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/BoxFilter.h"

namespace {

using engine::sdl::ArgbPixels;

// Goes over the whole source for each output pixel, which is slow but leaves little room for
// mistakes. Colours are weighted by alpha as well as by covered area.
std::vector<std::uint32_t> reference(const std::vector<std::uint32_t>& src, int sw, int sh, int dw, int dh) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw * dh));
    const double fx = static_cast<double>(sw) / dw, fy = static_cast<double>(sh) / dh;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            double c[3] = {0, 0, 0}, a = 0;
            for (int j = 0; j < sh; ++j)
                for (int i = 0; i < sw; ++i) {
                    // The width shared by source column i and the output pixel's span, or 0 if
                    // they do not meet. From 9 columns to 4, fx is 2.25 and output pixel 1 spans
                    // 2.25 to 4.5: it takes 0.75 of column 2, all of column 3 and half of column
                    // 4, together 2.25.
                    const double ox = std::max(0.0, std::min(i + 1.0, (x + 1) * fx) - std::max<double>(i, x * fx));
                    const double oy = std::max(0.0, std::min(j + 1.0, (y + 1) * fy) - std::max<double>(j, y * fy));
                    const std::uint32_t p = src[static_cast<std::size_t>(j * sw + i)];
                    const double w = ox * oy * (p >> 24);
                    a += w;
                    for (int k = 0; k < 3; ++k) c[k] += w * (p >> (16 - 8 * k) & 0xFF);
                }
            std::uint32_t q = 0;
            if (a > 0) {
                // Alpha is averaged over the full area, but colour is divided by the summed alpha
                // weight, so clear pixels thin the result without darkening it. With no alpha at
                // all the pixel stays 0, which also avoids dividing by zero.
                q = static_cast<std::uint32_t>(std::lround(a / (fx * fy))) << 24;
                for (int k = 0; k < 3; ++k) q |= static_cast<std::uint32_t>(std::lround(c[k] / a)) << (16 - 8 * k);
            }
            out[static_cast<std::size_t>(y * dw + x)] = q;
        }
    return out;
}

// A picture with soft and clear parts: colours and alpha that vary on every pixel.
std::vector<std::uint32_t> fixture(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Every fifth diagonal is fully clear yet keeps its colour values, so colour leaking
            // out of clear pixels would show up as a difference.
            const std::uint32_t a = (x + y) % 5 == 0 ? 0 : static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
            p[static_cast<std::size_t>(y * w + x)] = a << 24 | static_cast<std::uint32_t>(x * 29 % 256) << 16 |
                                                     static_cast<std::uint32_t>(y * 53 % 256) << 8 |
                                                     static_cast<std::uint32_t>((x * y) % 256);
        }
    return p;
}

// The largest gap in any of the four channels, so that one wrong channel is not hidden by three
// good ones.
int channelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return most;
}

struct Sizes {
    int sw, sh, dw, dh;
};

TEST(BoxFilter, MatchesTheAreaAverageForWholeAndUnevenRatios) {
    for (const Sizes s :
         {Sizes{8, 8, 4, 4}, Sizes{9, 7, 4, 3}, Sizes{13, 11, 5, 7}, Sizes{17, 5, 1, 1}, Sizes{6, 9, 6, 9},
          Sizes{10, 10, 1, 10}, Sizes{136, 128, 41, 39}, Sizes{7, 7, 6, 6}, Sizes{300, 260, 7, 5}}) {
        const auto src = fixture(s.sw, s.sh);
        const auto want = reference(src, s.sw, s.sh, s.dw, s.dh);
        std::vector<std::uint32_t> got(static_cast<std::size_t>(s.dw * s.dh), 0xDEADBEEF);
        // Both row pitches count pixels, not bytes; here the rows are packed, so they equal the
        // widths.
        engine::sdl::averageDown(ArgbPixels{src.data(), s.sw, s.sh, s.sw}, got.data(), s.dw, s.dh, s.dw);
        int worst = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // A pixel with no alpha has no colour to compare.
            if ((want[i] >> 24) == 0 && (got[i] >> 24) == 0) continue;
            worst = std::max(worst, channelDifference(got[i], want[i]));
        }
        // One step per channel is allowed for rounding, since the reference works in doubles.
        EXPECT_LE(worst, 1) << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh;
    }
}

// For one output pixel, alpha times colour summed over opaque white is the area times 255 * 255.
// That is 2142053550 for 181x182 and 2153888100 for 182x182, on either side of 2^31 = 2147483648.
TEST(BoxFilter, AWhitePictureStaysWhiteAtTheLargestSums) {
    // Opaque white gives every sum its largest value: the widest picture of the 32-bit sums,
    // the first one past it, and many output columns, whose running sums wrap around.
    for (const Sizes s : {Sizes{181, 182, 1, 1}, Sizes{181, 182, 150, 151}, Sizes{182, 182, 1, 1},
                          Sizes{182, 182, 150, 151}, Sizes{300, 260, 299, 7}}) {
        const std::vector<std::uint32_t> src(static_cast<std::size_t>(s.sw * s.sh), 0xFFFFFFFF);
        std::vector<std::uint32_t> got(static_cast<std::size_t>(s.dw * s.dh), 0);
        engine::sdl::averageDown(ArgbPixels{src.data(), s.sw, s.sh, s.sw}, got.data(), s.dw, s.dh, s.dw);
        // No tolerance here: a sum that loses even one step would turn white into 0xFE in some
        // channel.
        EXPECT_EQ(std::count(got.begin(), got.end(), 0xFFFFFFFFu), static_cast<std::ptrdiff_t>(got.size()))
            << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh;
    }
}

TEST(BoxFilter, ClearPixelsLendNoColourAndTheTintMultiplies) {
    // Half opaque red, half fully clear green: one pixel of red at half alpha.
    const std::vector<std::uint32_t> src{0xFFFF0000, 0x0000FF00, 0xFFFF0000, 0x0000FF00};
    std::uint32_t out = 0;
    engine::sdl::averageDown(ArgbPixels{src.data(), 2, 2, 2}, &out, 1, 1, 1);
    // Two of four pixels are opaque, so alpha is 510 / 4 = 127.5, rounded up to 0x80. Red stays at
    // 0xFF because the clear green pixels have no weight.
    EXPECT_EQ(out, 0x80FF0000u);
    engine::sdl::averageDown(ArgbPixels{src.data(), 2, 2, 2}, &out, 1, 1, 1, 0x8000FF);
    // The tint scales each colour channel by its value over 255: red becomes 255 * 128 / 255 =
    // 0x80, while alpha keeps its 0x80.
    EXPECT_EQ(out, 0x80800000u);
    // Rows further apart than their width are read at their pitch.
    const std::vector<std::uint32_t> padded{0xFF0000FF, 0xFF0000FF, 0x12345678, 0xFF0000FF, 0xFF0000FF, 0x12345678};
    // The third value of each row lies beyond the width of 2 and must be skipped; mixing it in
    // would spoil the pure blue.
    engine::sdl::averageDown(ArgbPixels{padded.data(), 2, 2, 3}, &out, 1, 1, 1);
    EXPECT_EQ(out, 0xFF0000FFu);
}

TEST(BoxFilter, RefusesSizesItCannotAverageDown) {
    const std::vector<std::uint32_t> src(16, 0xFFFFFFFF);
    std::vector<std::uint32_t> out(64, 7);
    // Enlarging from 4x4 to 8x8 and an output width of 0 are both refused without writing, so the
    // buffer keeps its filling of 7. Equal sizes are accepted, as the 6x9 case above shows.
    engine::sdl::averageDown(ArgbPixels{src.data(), 4, 4, 4}, out.data(), 8, 8, 8);
    engine::sdl::averageDown(ArgbPixels{src.data(), 4, 4, 4}, out.data(), 0, 2, 8);
    for (std::uint32_t p : out) EXPECT_EQ(p, 7u);
}

}  // namespace
