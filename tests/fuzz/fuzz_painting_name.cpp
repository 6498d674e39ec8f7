// Any bytes as a file name in the gallery folder: a name either is one the
// painting game writes, and then reads back to exactly itself, or it is not
// read at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hub/PaintingName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const auto name = tumbletop::readPaintingName(file);
    if (!name) return 0;
    if (name->copy < 1 || name->stamp.size() != 19 || tumbletop::paintingFileName(*name) != file) std::abort();
    return 0;
}
