// Rasterising a line picture: each segment as an anti-aliased band of the
// line width with round joins (coverage from the distance to the segment).
#include <algorithm>
#include <cmath>

#include "minigames/paint/LinePictures.h"

namespace tumbletop::paint {

namespace {

// Projects `p` onto the segment and clamps to its ends, which is what makes ends and joins round.
// A zero-length segment has no direction to divide by, so it counts as the point `a`.
float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    const float len2 = glm::dot(d, d);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * d));
}

// Coverage goes straight into the mask as a byte, the most of the bands over
// each pixel (rounding keeps the order, so this is the byte of the most
// coverage): no buffer of coverage the size of the picture beside it.
void band(engine::Raster& mask, glm::vec2 a, glm::vec2 b, float half) {
    const int width = mask.width(), height = mask.height();
    const glm::vec2 lo = glm::min(a, b) - half - 1.0f, hi = glm::max(a, b) + half + 1.0f;
    const int x0 = std::max(0, static_cast<int>(lo.x)), x1 = std::min(width - 1, static_cast<int>(hi.x));
    const int y0 = std::max(0, static_cast<int>(lo.y)), y1 = std::min(height - 1, static_cast<int>(hi.y));
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = mask.coverageRow(y);
        for (int x = x0; x <= x1; ++x) {
            const float d = distanceToSegment({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
            const float c = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
            if (c <= 0) continue;
            row[x] = std::max(row[x], static_cast<std::uint8_t>(std::lround(c * 255)));
        }
    }
}

}  // namespace

std::shared_ptr<engine::Raster> rasteriseLines(const LinePicture& picture, int width, int height, float lineWidth) {
    auto raster = std::make_shared<engine::Raster>(width, height, engine::Raster::Mask{kInk});
    if (width <= 0 || height <= 0) return raster;
    const float margin = 0.04f;
    const float scale =
        std::min(static_cast<float>(width) / kSheet.x, static_cast<float>(height) / kSheet.y) * (1 - 2 * margin);
    const glm::vec2 offset = (glm::vec2(width, height) - kSheet * scale) * 0.5f;
    const float half = std::max(0.75f, lineWidth * scale * 0.5f);
    for (const LineStroke& s : picture.strokes) {
        const std::size_t n = s.points.size();
        if (n == 0) continue;
        auto at = [&](std::size_t i) { return offset + s.points[i % n] * scale; };
        if (n == 1) band(*raster, at(0), at(0), half);
        for (std::size_t i = 0; i + 1 < n; ++i) band(*raster, at(i), at(i + 1), half);
        if (s.closed && n > 2) band(*raster, at(n - 1), at(0), half);
    }
    raster->markAllChanged();
    return raster;
}

}  // namespace tumbletop::paint
