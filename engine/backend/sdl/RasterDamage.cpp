/*
 * Works out which screen pixels to repaint when a raster's contents are all that changed between
 * two frames, by mapping its changed pixels through the quad it is drawn on. No value means this
 * cannot be told here; an empty rectangle means nothing changed.
 */
#include "engine/backend/sdl/RasterDamage.h"

#include <cmath>

namespace engine::sdl {

std::optional<SDL_Rect> rasterChange(const DrawCommand& before, const DrawCommand& after, int height) {
    const auto* a = std::get_if<DrawRaster>(&before);
    const auto* b = std::get_if<DrawRaster>(&after);
    if (!a || !b || !b->raster || a->raster != b->raster || a->quad != b->quad || a->color != b->color ||
        a->opaque != b->opaque || a->revision > b->revision)
        return std::nullopt;
    const Raster& raster = *b->raster;
    const geometry::Quad& q = b->quad;
    // q[0] must be the bottom left, with q[1] above it and q[3] to its right, because the mapping
    // below only scales and shifts.
    const bool upright =
        std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[0].y - q[3].y) < 1e-3f && q[3].x > q[0].x && q[1].y > q[0].y;
    if (!upright || raster.width() <= 0 || raster.height() <= 0) return std::nullopt;
    const PixelRect changed = raster.changedSince(a->revision);
    if (changed.empty()) return SDL_Rect{0, 0, 0, 0};
    // Raster rows run down from the quad's top; the screen's y runs down from its top.
    const glm::vec2 lo = q[0], size = q[2] - q[0];
    const float sx = size.x / static_cast<float>(raster.width()), sy = size.y / static_cast<float>(raster.height());
    const float top = static_cast<float>(height) - (lo.y + size.y);
    // Two pixels more on each side: rounding, and what filtering spreads to neighbours.
    const int x0 = static_cast<int>(std::floor(lo.x + static_cast<float>(changed.x) * sx)) - 2;
    const int x1 = static_cast<int>(std::ceil(lo.x + static_cast<float>(changed.x + changed.w) * sx)) + 2;
    const int y0 = static_cast<int>(std::floor(top + static_cast<float>(changed.y) * sy)) - 2;
    const int y1 = static_cast<int>(std::ceil(top + static_cast<float>(changed.y + changed.h) * sy)) + 2;
    // On a screen 800 high, a 200x150 raster drawn 400x300 at (100, 200) has scale 2 and top 300;
    // a 5x5 change at (10, 20) gives {118, 338, 14, 14}.
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine::sdl
