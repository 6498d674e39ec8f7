#include "engine/render/StillSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The screen in square cells, each marked once something painted over the
// still picture may touch it. Coarse on purpose: a still triangle in a marked
// cell is painted again, which is never wrong, only a little more work.
class Coverage {
public:
    Coverage(int width, int height)
        : across_(std::max(1, (width + kCell - 1) / kCell)),
          down_(std::max(1, (height + kCell - 1) / kCell)),
          marked_(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_), 0) {}

    bool touched(const PaintedTriangle& t) const {
        const Cells c = cellsOf(t);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x)
                if (marked_[index(x, y)]) return true;
        return false;
    }
    void mark(const PaintedTriangle& t) {
        const Cells c = cellsOf(t);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) marked_[index(x, y)] = 1;
    }

private:
    static constexpr int kCell = 16;  // pixels
    struct Cells {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    };

    // The cells under the triangle's bounding box, a pixel wider all round for
    // the edges' rounding; the whole screen when a corner is not a number.
    Cells cellsOf(const PaintedTriangle& t) const {
        float lox = t.v[0].position.x, hix = lox, loy = t.v[0].position.y, hiy = loy;
        for (const geometry::Vertex& v : t.v) {
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return {0, 0, across_ - 1, down_ - 1};
            lox = std::min(lox, v.position.x), hix = std::max(hix, v.position.x);
            loy = std::min(loy, v.position.y), hiy = std::max(hiy, v.position.y);
        }
        auto cell = [](float pixel, int count) {
            const float c = std::floor(pixel / static_cast<float>(kCell));
            return static_cast<int>(std::clamp(c, -1.0f, static_cast<float>(count)));
        };
        Cells c{cell(lox - 1, across_), cell(loy - 1, down_), cell(hix + 1, across_), cell(hiy + 1, down_)};
        if (c.x1 < 0 || c.y1 < 0 || c.x0 >= across_ || c.y0 >= down_) return {};  // off the screen
        c.x0 = std::max(c.x0, 0), c.y0 = std::max(c.y0, 0);
        c.x1 = std::min(c.x1, across_ - 1), c.y1 = std::min(c.y1, down_ - 1);
        return c;
    }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(across_) + static_cast<std::size_t>(x);
    }

    int across_, down_;
    std::vector<std::uint8_t> marked_;
};

bool opaqueTriangle(const PaintedTriangle& t) {
    return t.v[0].color.a >= 1 && t.v[1].color.a >= 1 && t.v[2].color.a >= 1;
}

void appendTriangle(geometry::Triangles& out, const PaintedTriangle& t) {
    out.insert(out.end(), {t.v[0], t.v[1], t.v[2]});
}

}  // namespace

// Why it is the same picture: take any pixel and the last opaque triangle over
// it in the full order. If that one is painted over the picture, so is all that
// follows it there (each was painted after a marked triangle it may cover), in
// order. If it is not, nothing before it there was painted over the picture
// either (or it would have been marked too); the picture holds it, and over it
// only see-through triangles, which are all painted over the picture, in order.
StillSplit splitStill(const std::vector<PaintedTriangle>& inOrder, int width, int height) {
    StillSplit out;
    Coverage over(width, height);
    for (const PaintedTriangle& t : inOrder) {
        const bool keep = t.still && opaqueTriangle(t);
        if (keep) appendTriangle(out.still, t);
        if (!keep || over.touched(t)) {
            appendTriangle(out.over, t);
            over.mark(t);
        }
    }
    return out;
}

}  // namespace engine
