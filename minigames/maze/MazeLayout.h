#pragma once
// Where the board goes on the screen: centred, unless a button would cover
// part of it; then moved right, or down, just far enough to clear every
// button. Plain geometry in the canvas's units (y up), no engine.
#include <glm/glm.hpp>
#include <vector>

namespace tumbletop {

struct LayoutRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool overlaps(const LayoutRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool inside(const LayoutRect& o) const {
        return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y;
    }
};

// The centre for a board of `boardSize` inside `screen` that keeps `gap`
// units from every rectangle in `avoid`, as close to the screen's centre as
// it can. When no place clears them all, the centre of the screen.
glm::vec2 placeBoard(const LayoutRect& screen, glm::vec2 boardSize, const std::vector<LayoutRect>& avoid, float gap);

}  // namespace tumbletop
