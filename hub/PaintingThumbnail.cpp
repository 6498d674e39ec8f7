/*
 * Turns a picture file into a small image by passing three gates, the cheapest first: its size on
 * disk, the dimensions in its PNG header, then the full read and decode. A refusal at the first
 * two returns none before the bulk of the file is read.
 */
#include "hub/PaintingThumbnail.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/resources/Png.h"

namespace tumbletop {

namespace fs = std::filesystem;

std::optional<engine::RgbaImage> paintingThumbnail(const fs::path& file, int maxWidth, int maxHeight,
                                                   std::string& why) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    if (bytes > kMaxThumbnailFileBytes) {
        why = "the file has " + std::to_string(bytes) + " bytes, more than the " +
              std::to_string(kMaxThumbnailFileBytes) + " a painting may have";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // 33 bytes hold the PNG signature (8) and the whole IHDR chunk (25), where width and height
    // stand. A shorter file gives fewer, so gcount() is passed on.
    std::vector<std::uint8_t> start(33);
    in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
    const std::optional<glm::ivec2> size = engine::pngSize(start.data(), static_cast<std::size_t>(in.gcount()), &why);
    if (!size) return std::nullopt;
    // Widened before multiplying: 65536 x 65536 would overflow an int.
    const std::int64_t pixels = std::int64_t{size->x} * size->y;
    if (pixels > kMaxThumbnailSourcePixels) {
        why = "the picture is " + std::to_string(size->x) + " x " + std::to_string(size->y) + ", more than the " +
              std::to_string(kMaxThumbnailSourcePixels) + " pixels a painting may have";
        return std::nullopt;
    }
    in.seekg(0);
    const std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::decodePngShrunk(whole, maxWidth, maxHeight, &why);
}

}  // namespace tumbletop
