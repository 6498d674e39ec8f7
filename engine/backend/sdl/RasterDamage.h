#pragma once
// Where a raster drawn in two frames differs on the screen: only the part its
// writers changed in between (a brush stroke), not the whole picture, so a
// painting repaints the stroke and not the canvas.
#include <SDL.h>

#include <optional>

#include "engine/render/DrawList.h"

namespace engine::sdl {

// The screen rectangle (SDL pixels, y down, on a screen `height` high) where `before`
// and `after` differ, when both draw the same raster upright in the same place and
// colour and only its pixels changed; none otherwise (the caller takes both extents).
std::optional<SDL_Rect> rasterChange(const DrawCommand& before, const DrawCommand& after, int height);

}  // namespace engine::sdl
