#pragma once
// The painting itself, free of the engine: a layer of paper and paint under
// a separate line picture. Brush segments paint round-capped bands (so a
// fast finger leaves no gaps), a fill spreads over one colour and stops at
// the lines, and every action can be undone. Coordinates are raster pixels
// with y down; a pixel is painted when its centre lies under the brush.
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Raster.h"

namespace tumbletop::paint {

using engine::Pixel;

// The blank paper.
inline const Pixel kPaper = engine::packPixel(255, 255, 255);

class PaintSurface {
public:
    // At least this many actions can be undone.
    static constexpr std::size_t kUndoDepth = 15;

    PaintSurface(int width, int height);

    int width() const { return paint_->width(); }
    int height() const { return paint_->height(); }
    // The layer of paper and paint, shared with the element that shows it.
    const std::shared_ptr<engine::Raster>& paintLayer() const { return paint_; }

    // The line picture the fill treats as walls (a pixel at least half
    // opaque is a wall), a mask or RGBA. A raster of another size is refused (false).
    bool setLineArt(std::shared_ptr<const engine::Raster> lines);
    const std::shared_ptr<const engine::Raster>& lineArt() const { return lines_; }
    bool isWall(int x, int y) const { return isWall(index(x, y)); }

    // Painting. Changes between beginAction and endAction undo as one step;
    // a change outside an action is an action of its own.
    void beginAction();
    void endAction();
    bool inAction() const { return inAction_; }
    // A band of `radius` from a to b with round ends; a == b paints a dot.
    void stroke(glm::vec2 a, glm::vec2 b, float radius, Pixel color);
    // Fills the region of the pixel's colour around it, bounded by the lines.
    // False (nothing changed) on a wall, outside, or when it has that colour already.
    bool fill(glm::ivec2 at, Pixel color);
    // Back to blank paper (an action that can be undone).
    void clear();

    bool undo();
    std::size_t undoDepth() const { return history_.size(); }
    void forgetHistory() { history_.clear(); }

    // Pixels that are not blank paper.
    long long paintedPixels() const;
    // Paper and paint with the line picture laid over it, opaque: the whole
    // image, or one row of it (width x 4 bytes), for saving without a copy of the canvas.
    engine::RgbaImage capture() const;
    void captureRow(int y, std::uint8_t* out) const;

private:
    static constexpr int kTile = 64;
    struct SavedTile {
        int tile;
        std::vector<Pixel> pixels;
    };
    struct Action {
        std::vector<SavedTile> tiles;
    };

    // Read from the line picture itself: no second layer of its size.
    bool isWall(std::size_t i) const { return lines_ && lines_->alphaAt(i) >= 128; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x);
    }
    engine::PixelRect tileRect(int tile) const;
    // Saves the tiles under `rect` that this action has not saved yet.
    void keep(const engine::PixelRect& rect);
    void writeSpan(int y, int x0, int x1, Pixel color);  // inclusive ends, already kept

    std::shared_ptr<engine::Raster> paint_;
    std::shared_ptr<const engine::Raster> lines_;
    int tilesAcross_, tilesDown_;
    std::deque<Action> history_;
    Action current_;
    std::vector<std::uint8_t> savedInAction_;
    bool inAction_ = false;
};

}  // namespace tumbletop::paint
