/*
 * Finds the board's centre by trying a small grid of candidate positions and keeping the nearest
 * to the screen's centre that fits the screen and clears every button. The work grows with the
 * square of the number of buttons, times the buttons tested for each candidate.
 */
#include "minigames/maze/MazeLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tumbletop {

namespace {

LayoutRect around(glm::vec2 centre, glm::vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

bool clear(const LayoutRect& board, const LayoutRect& screen, const std::vector<LayoutRect>& avoid, float gap) {
    if (!board.inside(screen)) return false;
    for (const LayoutRect& a : avoid)
        if (board.overlaps({a.min - glm::vec2(gap), a.max + glm::vec2(gap)})) return false;
    return true;
}

}  // namespace

glm::vec2 placeBoard(const LayoutRect& screen, glm::vec2 boardSize, const std::vector<LayoutRect>& avoid, float gap) {
    const glm::vec2 centre = (screen.min + screen.max) * 0.5f;
    // Candidate centres: the screen's centre, then every shift that puts one
    // of the board's edges just past a button's edge, alone or together.
    std::vector<float> xs{centre.x};
    std::vector<float> ys{centre.y};
    for (const LayoutRect& a : avoid) {
        // With a button ending at x = 100, a gap of 8 and a board 570 wide, the centre is 100 + 8
        // + 285 = 393.
        xs.push_back(a.max.x + gap + boardSize.x * 0.5f);
        xs.push_back(a.min.x - gap - boardSize.x * 0.5f);
        ys.push_back(a.min.y - gap - boardSize.y * 0.5f);
        ys.push_back(a.max.y + gap + boardSize.y * 0.5f);
    }
    glm::vec2 best = centre;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (float x : xs) {
        for (float y : ys) {
            const glm::vec2 c(x, y);
            const float distance = glm::length(c - centre);
            // The strict comparison keeps the first of two equally near places: for one button,
            // right before left and down before up.
            if (distance < bestDistance && clear(around(c, boardSize), screen, avoid, gap)) {
                best = c;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace tumbletop
