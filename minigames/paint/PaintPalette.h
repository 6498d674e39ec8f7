#pragma once
// The colours of the palette, bright and far enough apart that a child tells
// them apart, and the brush sizes. Needs no engine.
#include <array>

#include "engine/render/Raster.h"

namespace tumbletop::paint {

struct PaintColor {
    const char* name;
    std::uint8_t r, g, b;
    engine::Pixel pixel() const { return engine::packPixel(r, g, b); }
};

inline constexpr std::array<PaintColor, 16> kPalette = {{
    {"red", 235, 40, 50},
    {"orange", 255, 140, 20},
    {"yellow", 255, 215, 0},
    {"lime", 160, 220, 40},
    {"green", 40, 170, 70},
    {"teal", 20, 190, 180},
    {"sky", 80, 190, 250},
    {"blue", 40, 90, 220},
    {"purple", 140, 70, 200},
    {"pink", 255, 130, 190},
    {"magenta", 220, 40, 150},
    {"peach", 255, 200, 150},
    {"brown", 140, 85, 40},
    {"grey", 150, 150, 160},
    {"black", 30, 30, 35},
    {"white", 255, 255, 255},
}};

// Brush radii in the canvas's interface units (small, medium, large).
inline constexpr std::array<float, 3> kBrushRadii = {6, 14, 28};

}  // namespace tumbletop::paint
