/*
 * Paints strokes, fills and wipes into one raster and keeps what they covered for undo. Each of
 * these changes takes the same path: it opens an action if none is open, saves the 64x64 tiles it
 * is about to touch, writes spans of pixels and marks the area as changed. Closing the action
 * moves the saved tiles into a bounded history, from which undo copies them back. The line picture
 * is never painted into the raster; the fill reads it as walls and the capture blends it over the
 * paint.
 */
#include "minigames/paint/PaintSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/SegmentClip.h"

namespace tumbletop::paint {

using engine::PixelRect;

namespace {

struct Interval {
    // The default has lo above hi and so is empty. Cutting two intervals that do not meet gives
    // the same kind of result, so no separate flag is needed.
    float lo = 1, hi = 0;
    bool empty() const { return lo > hi; }
    Interval cut(const Interval& o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
};

// The x values where lo <= k * x + m <= hi.
Interval solveLinear(float k, float m, float lo, float hi) {
    constexpr float kAll = 1e9f;
    // With hardly any slope the value is the same for every x, so either the whole row qualifies
    // or none of it; this also avoids dividing by zero.
    if (std::abs(k) < 1e-9f) return (m >= lo && m <= hi) ? Interval{-kAll, kAll} : Interval{};
    float a = (lo - m) / k, b = (hi - m) / k;
    // A negative k reverses the ends: k = -2, m = 4 and limits 0 to 2 give 2 and 1, swapped to 1
    // to 2.
    if (a > b) std::swap(a, b);
    return {a, b};
}

Interval discRow(glm::vec2 c, float r, float y) {
    const float dy = y - c.y;
    if (std::abs(dy) > r) return {};
    // Half of the chord at this height: with radius 5 and a row 3 away from the centre it is 4.
    const float half = std::sqrt(r * r - dy * dy);
    return {c.x - half, c.x + half};
}

}  // namespace

// The tile counts round up, so 130 pixels need 3 tiles. savedInAction_ has one flag per tile and
// relies on both counts being set before it.
PaintSurface::PaintSurface(int width, int height)
    : paint_(std::make_shared<engine::Raster>(width, height, kPaper)),
      tilesAcross_((std::max(0, width) + kTile - 1) / kTile),
      tilesDown_((std::max(0, height) + kTile - 1) / kTile),
      savedInAction_(static_cast<std::size_t>(tilesAcross_ * tilesDown_), 0) {}

bool PaintSurface::setLineArt(std::shared_ptr<const engine::Raster> lines) {
    // Walls are looked up with the same index as paint pixels, so the sizes must match. Null is
    // accepted and removes the walls.
    if (lines && (lines->width() != width() || lines->height() != height())) return false;
    lines_ = std::move(lines);
    return true;
}

PixelRect PaintSurface::tileRect(int tile) const {
    const int tx = tile % tilesAcross_, ty = tile / tilesAcross_;
    // Tiles at the right and bottom edges are cut to the surface: at a width of 130 the third tile
    // is 2 pixels wide. Saving and undo both use this rectangle, so their row lengths agree.
    return PixelRect{tx * kTile, ty * kTile, kTile, kTile}.clippedTo(width(), height());
}

void PaintSurface::beginAction() {
    // Calls are not counted: a second begin joins the open action, and the first endAction closes
    // it.
    if (inAction_) return;
    inAction_ = true;
    current_ = {};
    std::fill(savedInAction_.begin(), savedInAction_.end(), 0);
}

void PaintSurface::endAction() {
    if (!inAction_) return;
    inAction_ = false;
    if (current_.tiles.empty()) return;  // nothing changed: nothing to undo
    history_.push_back(std::move(current_));
    // The sixteenth action pushes out the oldest one.
    if (history_.size() > kUndoDepth) history_.pop_front();
    current_ = {};
}

void PaintSurface::keep(const PixelRect& area) {
    const PixelRect r = area.clippedTo(width(), height());
    if (r.empty()) return;
    for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= (r.x + r.w - 1) / kTile; ++tx) {
            const int tile = ty * tilesAcross_ + tx;
            // Only the first copy holds the pixels from before the action. A later one would
            // contain this action's own paint, and undo would bring that back.
            if (savedInAction_[static_cast<std::size_t>(tile)]) continue;
            savedInAction_[static_cast<std::size_t>(tile)] = 1;
            const PixelRect t = tileRect(tile);
            SavedTile saved{tile, std::vector<Pixel>(static_cast<std::size_t>(t.w * t.h))};
            // The rows are packed without gaps, t.w pixels each; undo reads them in the same
            // layout.
            for (int y = 0; y < t.h; ++y) std::copy_n(paint_->row(t.y + y) + t.x, t.w, saved.pixels.begin() + y * t.w);
            current_.tiles.push_back(std::move(saved));
        }
}

void PaintSurface::writeSpan(int y, int x0, int x1, Pixel color) {
    std::fill(paint_->row(y) + x0, paint_->row(y) + x1 + 1, color);
}

// Works out one span per pixel row from the two end discs and the band between them. All spans are
// found before the first write, because the tiles under them have to be saved first.
void PaintSurface::stroke(glm::vec2 a, glm::vec2 b, float radius, Pixel color) {
    // Written as !(radius > 0) so that NaN is refused along with zero and negative values.
    if (width() == 0 || height() == 0 || !(radius > 0) || !std::isfinite(radius)) return;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    // Only the part that can touch the surface is drawn, and rows and columns
    // are clamped while still floats: a point far off the canvas must reach
    // neither an int cast nor a loop.
    const double margin = static_cast<double>(radius) + 1;
    // The box is larger than the surface by the radius and one pixel, so a line running just
    // outside still paints the edge that its width reaches.
    if (!engine::clipSegment(a, b, glm::dvec2(-margin), glm::dvec2(width(), height()) + margin)) return;
    const bool own = !inAction_;
    if (own) beginAction();
    const glm::vec2 lo = glm::min(a, b) - radius, hi = glm::max(a, b) + radius;
    // The limits may go one step past the surface on purpose: a stroke entirely above or below it
    // ends with y0 greater than y1, and the loops do not run.
    const int y0 = static_cast<int>(std::clamp(std::floor(lo.y), 0.0f, static_cast<float>(height()))),
              y1 = static_cast<int>(std::clamp(std::ceil(hi.y), -1.0f, static_cast<float>(height() - 1)));
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    const glm::vec2 u = length > 0 ? d / length : glm::vec2(0), n(-u.y, u.x);
    PixelRect changed;
    // Each row starts as {1, 0}, an empty span that the writing loop skips.
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(std::max(0, y1 - y0 + 1)), {1, 0});
    for (int y = y0; y <= y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        Interval row = discRow(a, radius, cy);
        auto add = [&row](Interval part) {
            if (part.empty()) return;
            // Taking the outer ends is exact, because the whole shape is convex and so has no gap
            // within a row.
            row = row.empty() ? part : Interval{std::min(row.lo, part.lo), std::max(row.hi, part.hi)};
        };
        add(discRow(b, radius, cy));
        if (length > 0) {
            // The band between the ends: within radius of the line, between its ends.
            const Interval across = solveLinear(n.x, (cy - a.y) * n.y - a.x * n.x, -radius, radius);
            // At a fixed row both conditions are linear in x. For a stroke from (10, 20) to (30,
            // 20) with radius 5, the row at 22.5 is within the radius for every x, and this line
            // limits x to 10 to 30.
            const Interval along = solveLinear(u.x, (cy - a.y) * u.y - a.x * u.x, 0, length);
            add(across.cut(along));
        }
        if (!(row.lo <= row.hi)) continue;  // empty, or NaN from a degenerate band
        // Picks the pixels whose centres lie inside: a row from 10.2 to 13.6 gives columns 10 to
        // 13, with centres 10.5 to 13.5.
        const int x0 = static_cast<int>(std::clamp(std::ceil(row.lo - 0.5f), 0.0f, static_cast<float>(width())));
        const int x1 = static_cast<int>(std::clamp(std::floor(row.hi - 0.5f), -1.0f, static_cast<float>(width() - 1)));
        if (x1 < x0) continue;
        spans[static_cast<std::size_t>(y - y0)] = {x0, x1};
        changed = changed.united({x0, y, x1 - x0 + 1, 1});
    }
    // This is the bounding box of all spans, so a diagonal stroke may also save tiles it does not
    // paint.
    keep(changed);
    for (int y = y0; y <= y1; ++y) {
        auto [x0, x1] = spans[static_cast<std::size_t>(y - y0)];
        if (x0 <= x1) writeSpan(y, x0, x1, color);
    }
    paint_->markChanged(changed);
    if (own) endAction();
}

bool PaintSurface::fill(glm::ivec2 at, Pixel color) {
    // The bounds test must come first, as isWall would otherwise index outside the line picture.
    if (!paint_->contains(at.x, at.y) || isWall(at.x, at.y)) return false;
    const Pixel target = paint_->at(at.x, at.y);
    // Also needed for the loop to end: with equal colours a painted pixel would still look
    // unvisited.
    if (target == color) return false;
    // A scanline fill that paints each span as it finds it (its tiles saved for
    // undo first): a painted pixel no longer has the target colour, so the
    // paint itself tells what was visited, and no map of the canvas's size is needed.
    const int w = width(), h = height();
    auto open = [&](int x, int y) {
        const std::size_t i = index(x, y);
        return paint_->pixels()[i] == target && !isWall(i);
    };
    const bool own = !inAction_;
    if (own) beginAction();
    std::vector<glm::ivec2> stack{at};
    PixelRect changed;
    while (!stack.empty()) {
        const glm::ivec2 p = stack.back();
        stack.pop_back();
        // A waiting seed may have been painted by another span since it was pushed.
        if (!open(p.x, p.y)) continue;
        int x0 = p.x, x1 = p.x;
        while (x0 > 0 && open(x0 - 1, p.y)) --x0;
        while (x1 < w - 1 && open(x1 + 1, p.y)) ++x1;
        const PixelRect span{x0, p.y, x1 - x0 + 1, 1};
        keep(span);
        writeSpan(p.y, x0, x1, color);
        changed = changed.united(span);
        for (int ny : {p.y - 1, p.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int x = x0; x <= x1; ++x) {
                const bool o = open(x, ny);
                // One seed for each run of open pixels is enough, since the span grows both ways
                // from it: open, open, wall, open gives seeds at the first and the fourth. Only
                // columns within the span are tested, so the fill does not slip through
                // diagonally.
                if (o && !inRun) stack.push_back({x, ny});
                inRun = o;
            }
        }
    }
    paint_->markChanged(changed);
    if (own) endAction();
    return true;
}

void PaintSurface::clear() {
    const bool own = !inAction_;
    if (own) beginAction();
    // Only the tiles that hold paint are saved and wiped.
    for (int tile = 0; tile < tilesAcross_ * tilesDown_; ++tile) {
        const PixelRect t = tileRect(tile);
        bool blank = true;
        for (int y = 0; y < t.h && blank; ++y) {
            const Pixel* row = paint_->row(t.y + y) + t.x;
            blank = std::all_of(row, row + t.w, [](Pixel p) { return p == kPaper; });
        }
        // On blank paper no tile is kept, so endAction records nothing and the wipe adds no undo
        // step.
        if (blank) continue;
        keep(t);
        for (int y = 0; y < t.h; ++y) writeSpan(t.y + y, t.x, t.x + t.w - 1, kPaper);
        paint_->markChanged(t);
    }
    if (own) endAction();
}

bool PaintSurface::undo() {
    // A stroke still open is closed and becomes the step to undo. If it changed nothing, the step
    // before it is undone instead.
    if (inAction_) endAction();
    if (history_.empty()) return false;
    Action last = std::move(history_.back());
    history_.pop_back();
    // The order of the tiles does not matter, since an action holds each tile at most once. The
    // action is then dropped, so there is no redo.
    for (const SavedTile& saved : last.tiles) {
        const PixelRect t = tileRect(saved.tile);
        for (int y = 0; y < t.h; ++y) std::copy_n(saved.pixels.begin() + y * t.w, t.w, paint_->row(t.y + y) + t.x);
        paint_->markChanged(t);
    }
    return true;
}

long long PaintSurface::paintedPixels() const {
    // Compares colours only, so the palette's white counts as blank paper, just as erased pixels
    // do.
    return static_cast<long long>(
        std::count_if(paint_->pixels().begin(), paint_->pixels().end(), [](Pixel p) { return p != kPaper; }));
}

engine::RgbaImage PaintSurface::capture() const {
    engine::RgbaImage image{
        width(), height(),
        std::vector<std::uint8_t>(static_cast<std::size_t>(width()) * 4 * static_cast<std::size_t>(height()))};
    for (int y = 0; y < height(); ++y) captureRow(y, image.pixels.data() + static_cast<std::size_t>(y) * width() * 4);
    return image;
}

void PaintSurface::captureRow(int y, std::uint8_t* out) const {
    // Copies the packed pixels as they are, so this relies on their bytes lying in memory as r, g,
    // b, a, the order the blending below uses.
    std::memcpy(out, paint_->row(y), static_cast<std::size_t>(width()) * 4);
    if (!lines_) return;
    for (int x = 0; x < width(); ++x, out += 4) {
        const engine::PixelBytes line = engine::unpackPixel(lines_->at(x, y));
        const unsigned a = line.a;
        if (a == 0) continue;
        const std::uint8_t ink[3] = {line.r, line.g, line.b};
        // Adding 127 rounds to the nearest value: ink 30 with alpha 200 over 255 gives 20025 / 255
        // = 78.5, stored as 79. Every alpha above zero shows here, while the fill only stops at
        // 128 and above, so colour reaches under the faint edges of the lines.
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((ink[c] * a + out[c] * (255 - a) + 127) / 255);
        out[3] = 255;
    }
}

}  // namespace tumbletop::paint
