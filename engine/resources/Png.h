#pragma once
// PNG files from and to RGBA images, with zlib: the saved paintings and the
// thumbnails of the parents' view. The decoder reads what image tools
// commonly write with 8 bits a channel (grey, grey with alpha, RGB, RGBA, no
// interlacing); anything else is refused with a reason, never guessed.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Raster.h"

namespace engine {

// An RGBA image handed over a row at a time (row 0 at the top): `row` writes
// row y's width x 4 bytes to `out`. Encoded so, the whole image is never held.
struct RgbaRows {
    int width = 0, height = 0;
    std::function<void(int y, std::uint8_t* out)> row;
};

// The image as a complete PNG file (RGBA, 8 bits a channel); the same bytes either way.
std::vector<std::uint8_t> encodePng(const RgbaImage& image);
std::vector<std::uint8_t> encodePng(const RgbaRows& rows);

// The largest width or height read.
inline constexpr int kMaxPngSide = 16384;

// The image in the file, or none with `error` set to the reason.
std::optional<RgbaImage> decodePng(const std::vector<std::uint8_t>& file, std::string* error = nullptr);

// The picture's size from the start of a file (its first 33 bytes suffice),
// to decide before reading the rest; none with `error` set.
std::optional<glm::ivec2> pngSize(const std::uint8_t* start, std::size_t size, std::string* error = nullptr);

// The image in the file as shrinkToFit(decodePng(file), ...) makes it, but
// decoded a row at a time into the small picture: the full-size one is never
// held (a 16384 x 16384 file needs a few rows, not a gigabyte).
std::optional<RgbaImage> decodePngShrunk(const std::vector<std::uint8_t>& file, int maxWidth, int maxHeight,
                                         std::string* error = nullptr);

// An image shrunk to fit in maxWidth x maxHeight (each pixel the average of
// the ones it covers); returned unchanged when it already fits.
RgbaImage shrinkToFit(const RgbaImage& image, int maxWidth, int maxHeight);

}  // namespace engine
