#pragma once
// PNG files from and to RGBA images, with zlib: the saved paintings and the
// thumbnails of the parents' view. The decoder reads what image tools
// commonly write with 8 bits a channel (grey, grey with alpha, RGB, RGBA, no
// interlacing); anything else is refused with a reason, never guessed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Raster.h"

namespace engine {

// The image as a complete PNG file (RGBA, 8 bits a channel).
std::vector<std::uint8_t> encodePng(const RgbaImage& image);

// The image in the file, or none with `error` set to the reason.
std::optional<RgbaImage> decodePng(const std::vector<std::uint8_t>& file, std::string* error = nullptr);

// An image shrunk to fit in maxWidth x maxHeight (each pixel the average of
// the ones it covers); returned unchanged when it already fits.
RgbaImage shrinkToFit(const RgbaImage& image, int maxWidth, int maxHeight);

}  // namespace engine
