// Any bytes as a picture in the gallery folder: the decoder refuses it or
// reads it, and the thumbnail decoded a row at a time is the whole picture
// shrunk, pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/resources/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    // The parents' view refuses large pictures from the header before decoding; so does this,
    // to keep each input quick.
    if (const auto side = engine::pngSize(data, size); side && std::int64_t{side->x} * side->y > 1 << 20) return 0;
    const auto whole = engine::decodePng(file);
    const auto small = engine::decodePngShrunk(file, 7, 5);
    if (whole.has_value() != small.has_value()) std::abort();
    if (whole && !(engine::shrinkToFit(*whole, 7, 5) == *small)) std::abort();
    return 0;
}
