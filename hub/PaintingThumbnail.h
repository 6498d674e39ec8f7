#pragma once
// A saved picture's thumbnail for the parents' view. The gallery folder can
// hold any file under a painting's name, so what a file asks for is bounded
// before it is read: a picture far larger than any painting (its size read
// from the PNG header first) or a file too big to be one is refused with a
// reason, and the rest are decoded straight to the thumbnail's size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Raster.h"

namespace tumbletop {

// Far above a painting, which is the size of the screen it was made on
// (8.3 million pixels on a 4K screen): 4096 x 4096.
inline constexpr std::int64_t kMaxThumbnailSourcePixels = 4096LL * 4096LL;
inline constexpr std::uintmax_t kMaxThumbnailFileBytes = 64u << 20;

// The picture in `file` shrunk to fit maxWidth x maxHeight, or none with `why` set.
std::optional<engine::RgbaImage> paintingThumbnail(const std::filesystem::path& file, int maxWidth, int maxHeight,
                                                   std::string& why);

}  // namespace tumbletop
