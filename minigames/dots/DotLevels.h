#pragma once
// The connect-the-dots pictures: one catalogue picture per level and its
// numbered dots along the picture's outline, in joining order. Plain data, no
// engine: the content tests check every level on its own.
//
// The dots were found by tools/dotoutline from the emoji as the game draws it
// (run it again when a picture changes); a dot is in picture sides, measured
// from the picture's centre, y up, so (0.5, 0.5) is the square's top-right corner.
#include <string>
#include <vector>

namespace tumbletop {

struct DotPoint {
    float x = 0, y = 0;
};

struct DotLevel {
    std::string picture;  // art catalogue name
    std::vector<DotPoint> dots;
};

// As many dots as there are spoken numbers.
inline constexpr int kMaxDots = 25;

const std::vector<DotLevel>& dotLevels();

}  // namespace tumbletop
