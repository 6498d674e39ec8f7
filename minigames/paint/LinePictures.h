#pragma once
// The line pictures to colour: drawings made of strokes (polylines, ellipses,
// arcs, curves) on a 400 x 300 sheet with y down, rasterised at whatever size
// the canvas has, so the lines are sharp on every screen. Needs no engine.
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Raster.h"

namespace tumbletop::paint {

inline constexpr glm::vec2 kSheet{400, 300};

// One stroke: the points it passes through, closed back to the first or not.
struct LineStroke {
    std::vector<glm::vec2> points;
    bool closed = false;
};

struct LinePicture {
    std::string name;  // "cat", "house", ...
    std::vector<LineStroke> strokes;
    nlohmann::json toJson() const { return name; }  // how dumps show it
};

// The pictures of the colouring book, in the order of the picture panel.
const std::vector<LinePicture>& colouringBook();

// The picture's lines, anti-aliased, as a mask in kInk of width x height: the
// sheet fitted in the middle with a small margin.
// `lineWidth` is in sheet units.
std::shared_ptr<engine::Raster> rasteriseLines(const LinePicture& picture, int width, int height,
                                               float lineWidth = 2.6f);

// The ink of the lines.
inline const engine::Pixel kInk = engine::packPixel(45, 40, 60);

}  // namespace tumbletop::paint
