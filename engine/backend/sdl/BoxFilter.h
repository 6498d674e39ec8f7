#pragma once
// Smaller copies of pictures in the texture format (ARGB8888: 0xAARRGGBB per
// pixel). Each output pixel is the average of the source area it covers,
// weighted by alpha so see-through pixels lend no colour. Integer weights: a
// source pixel is `dw` units wide and an output pixel `sw` units, so every
// overlap is a whole number and nothing is rounded before the end.
#include <cstdint>
#include <vector>

namespace engine::sdl {

struct ArgbPixels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from one row to the next
};

// A picture of its own, `width` pixels a row.
struct ArgbImage {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    ArgbPixels view() const { return {pixels.data(), width, height, width}; }
};

// Writes `width` x `height` pixels to `out` (rows `outPitch` pixels apart),
// their colours multiplied by `tint` (0xRRGGBB). Needs 0 < width <= src.width
// and 0 < height <= src.height; does nothing otherwise.
void averageDown(const ArgbPixels& src, std::uint32_t* out, int width, int height, int outPitch,
                 std::uint32_t tint = 0xFFFFFF);

// Multiplies the colour channels of ARGB pixels by 0xRRGGBB, rounded.
std::uint32_t tinted(std::uint32_t argb, std::uint32_t tint);

}  // namespace engine::sdl
