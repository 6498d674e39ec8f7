#pragma once
// The part of a segment inside a rectangle. Whoever walks or draws along a
// move that a finger or a file gave walks only the part that can matter, so
// an end a billion pixels away costs nothing and blurs nothing.
#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

// Cuts a..b to the rectangle lo..hi (in doubles, so the part that shows is as
// sharp as a short move's); false, and a and b untouched, when it misses it.
inline bool clipSegment(glm::vec2& a, glm::vec2& b, glm::dvec2 lo, glm::dvec2 hi) {
    const glm::dvec2 from(a), d = glm::dvec2(b) - from;
    double t0 = 0, t1 = 1;
    auto keep = [&](double p, double q) {  // the part where p * t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!keep(-d.x, from.x - lo.x) || !keep(d.x, hi.x - from.x) || !keep(-d.y, from.y - lo.y) ||
        !keep(d.y, hi.y - from.y))
        return false;
    a = glm::vec2(from + t0 * d);
    b = glm::vec2(from + t1 * d);
    return true;
}

}  // namespace engine
