/*
 * Turns touches into paint on a PaintSurface and shows the result through a RasterImage on the
 * same object. The surface is made on first need from the element's screen rectangle, and from
 * then on touch positions are mapped into its pixels. A finger going down opens an action on the
 * surface, its moves add joined segments, and the action closes when the last painting finger
 * lifts, which makes one undo step. The button operations only change the tool state or drop the
 * open strokes before they act on the surface.
 */
#include "minigames/paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/RasterImage.h"
#include "engine/ui/RectTransform.h"
#include "minigames/paint/PaintPalette.h"

namespace tumbletop {

namespace {
// Set in awake and given up in onDestroy; when two canvases exist for a while, the one that woke
// last holds it.
engine::Ref<PaintCanvas> registered;

const char* toolName(PaintCanvas::Tool t) {
    switch (t) {
        case PaintCanvas::Tool::Brush:
            return "brush";
        case PaintCanvas::Tool::Eraser:
            return "eraser";
        case PaintCanvas::Tool::Fill:
            return "fill";
    }
    return "brush";
}
}  // namespace

PaintCanvas* PaintCanvas::instance() {
    PaintCanvas* c = registered.get();
    // A canvas already being destroyed counts as none, even before its onDestroy has cleared the
    // registration.
    return c && !c->isDestroying() ? c : nullptr;
}

void PaintCanvas::resetClassState() {
    registered = nullptr;
}

void PaintCanvas::awake() {
    registered = this;
}

void PaintCanvas::onDestroy() {
    // If another canvas has registered since, its registration must survive the end of this one.
    if (registered.get() == this) registered = nullptr;
}

void PaintCanvas::start() {
    ensureSurface();
}

void PaintCanvas::ensureSurface() {
    // The size and the screen bounds are measured once; a later change of the rectangle does not
    // reach the surface or toCanvas.
    if (surface_) return;
    auto* rect = getComponent<engine::RectTransform>();
    glm::vec2 lo(0), hi(0);
    if (rect) {
        // The bounds start inside out, so the first corner replaces both of them.
        lo = glm::vec2(1e9f), hi = glm::vec2(-1e9f);
        for (const glm::vec3& c : rect->worldCorners()) {
            lo = glm::min(lo, glm::vec2(c));
            hi = glm::max(hi, glm::vec2(c));
        }
        // Screen pixels per interface unit: a rectangle 1000 units wide that covers 1500 pixels
        // gives 1.5, so the medium brush of 14 units gets a radius of 21 pixels.
        if (rect->size().x > 0) pixelsPerUnit_ = (hi.x - lo.x) / rect->size().x;
    }
    screenMin_ = lo;
    screenMax_ = hi;
    // Whole screen pixels, as the renderer places it: one raster pixel per screen pixel, no stretching.
    const glm::ivec2 px(std::max(1, static_cast<int>(std::lround(hi.x) - std::lround(lo.x))),
                        std::max(1, static_cast<int>(std::lround(hi.y) - std::lround(lo.y))));
    // Without a rectangle both corners stay at zero, and the lower limit of 1 above gives the 1x1
    // size.
    if (!rect) engine().log().warning("PaintCanvas: no rectangle on " + object().name() + "; painting on a 1x1 canvas");
    surface_ = std::make_unique<paint::PaintSurface>(px.x, px.y);
    auto* image = getComponent<engine::RasterImage>();
    if (!image) image = &object().addComponent<engine::RasterImage>();
    // The image gets the surface's own raster, so strokes show up without being copied over.
    image->raster = surface_->paintLayer();
    image->opaque = true;  // paper and paint cover every pixel
}

paint::PaintSurface& PaintCanvas::surface() {
    ensureSurface();
    return *surface_;
}

glm::ivec2 PaintCanvas::size() {
    return {surface().width(), surface().height()};
}

glm::vec2 PaintCanvas::toCanvas(glm::vec2 p) const {
    if (!surface_) return glm::vec2(0);
    // A span of at least one pixel keeps the divisions below away from zero.
    const glm::vec2 span = glm::max(screenMax_ - screenMin_, glm::vec2(1));
    // Screen y grows upwards and raster y downwards, so y is measured from the top edge. With
    // bounds (100, 50) to (500, 350) and a 400x300 surface, the touch (200, 300) becomes (100,
    // 50).
    return {(p.x - screenMin_.x) * static_cast<float>(surface_->width()) / span.x,
            (screenMax_.y - p.y) * static_cast<float>(surface_->height()) / span.y};
}

float PaintCanvas::brushRadiusPixels() const {
    // brushSize is a public field that can be set without setBrushSize, so it is clamped again
    // before it indexes the radii.
    return paint::kBrushRadii[static_cast<std::size_t>(std::clamp(brushSize, 0, 2))] * pixelsPerUnit_;
}

engine::Pixel PaintCanvas::inkNow() const {
    // Erasing is painting with the paper colour, so erased pixels count as blank again in
    // paintedPixels and clear.
    if (tool == Tool::Eraser) return paint::kPaper;
    return paint::kPalette[static_cast<std::size_t>(
                               std::clamp(colorIndex, 0, static_cast<int>(paint::kPalette.size()) - 1))]
        .pixel();
}

// A bad size changes neither the size nor the tool. The eraser stays selected, since it uses the
// size too.
void PaintCanvas::setBrushSize(int size) {
    if (size < 0 || size >= static_cast<int>(paint::kBrushRadii.size())) {
        engine().log().warning("PaintCanvas: no brush size " + std::to_string(size));
        return;
    }
    brushSize = size;
    if (tool == Tool::Fill) tool = Tool::Brush;  // choosing a size means painting
}

// The fill stays selected here, since it uses the colour; only the eraser gives way to the brush.
void PaintCanvas::setColor(int index) {
    if (index < 0 || index >= static_cast<int>(paint::kPalette.size())) {
        engine().log().warning("PaintCanvas: no colour " + std::to_string(index));
        return;
    }
    colorIndex = index;
    if (tool == Tool::Eraser) tool = Tool::Brush;  // choosing a colour means painting with it
}

void PaintCanvas::undo() {
    // A finger still down loses its entry, so strokeTo ignores it until it is lifted and pressed
    // again. Otherwise it would go on painting right after the undo.
    strokes_.clear();
    surface().undo();
}

void PaintCanvas::clear() {
    strokes_.clear();
    // The open stroke is closed first so that the wipe is a step of its own: one undo brings back
    // the picture with that stroke in it.
    surface().endAction();
    surface().clear();
}

void PaintCanvas::beginCapture(int mode) {
    if (mode != 0)
        engine().log().warning("PaintCanvas: no capture mode " + std::to_string(mode) + "; capturing mode 0");
    surface().endAction();
}

engine::RgbaImage PaintCanvas::capture(int mode) {
    beginCapture(mode);
    return surface().capture();
}

engine::RgbaRows PaintCanvas::captureRows(int mode) {
    beginCapture(mode);
    const paint::PaintSurface& s = surface();
    // The rows are read from the live surface when asked for, so paint added in between appears in
    // the rows not yet read.
    return {s.width(), s.height(), [&s](int y, std::uint8_t* out) { s.captureRow(y, out); }};
}

bool PaintCanvas::setLineArt(std::shared_ptr<const engine::Raster> lines) {
    strokes_.clear();
    surface().endAction();
    if (!surface().setLineArt(std::move(lines))) {
        engine().log().error("PaintCanvas: the line picture is not the canvas's size; the fill ignores it");
        // A refused picture also removes the previous one, so the fill does not stop at lines that
        // no longer belong to the canvas.
        surface().setLineArt(nullptr);
        return false;
    }
    return true;
}

void PaintCanvas::strokeTo(int finger, glm::vec2 at) {
    auto it = strokes_.find(finger);
    // Fingers that went down elsewhere, used the fill, or had their stroke dropped have no entry
    // and paint nothing.
    if (it == strokes_.end()) return;
    surface_->stroke(it->second, at, brushRadiusPixels(), inkNow());
    it->second = at;
}

void PaintCanvas::endStroke(int finger) {
    // erase returns 0 for a finger that was not painting, so lifting such a finger cannot end the
    // action of the others.
    if (strokes_.erase(finger) && strokes_.empty()) surface_->endAction();
}

void PaintCanvas::update() {
    ensureSurface();
    auto* pointer = engine().findSystem<engine::PointerDispatch>();
    for (const engine::Touch& t : engine().input().touches()) {
        const glm::vec2 at = toCanvas(t.position);
        switch (t.phase) {
            case engine::TouchPhase::Began: {
                if (object().layer() == kIgnoreRaycastLayer) break;
                if (!pointer || pointer->hitTest(t.position) != &object()) break;
                // floor keeps a point just outside negative: -0.3 becomes -1, which the fill
                // refuses, while a plain cast would give 0 and fill from the edge.
                const glm::ivec2 pixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
                if (tool == Tool::Fill) {
                    // Ends any stroke in progress, so the fill can be undone without it.
                    surface_->endAction();
                    if (surface_->fill(pixel, inkNow()))
                        if (auto* audio = getComponent<engine::AudioSource>()) audio->playOneShot(fillSound);
                    break;
                }
                // Does nothing when another finger already has the action open; both strokes then
                // share it.
                surface_->beginAction();
                strokes_[t.fingerId] = at;
                // A segment of no length paints a dot, so a tap without movement leaves a mark.
                surface_->stroke(at, at, brushRadiusPixels(), inkNow());
                break;
            }
            case engine::TouchPhase::Moved:
                strokeTo(t.fingerId, at);
                break;
            case engine::TouchPhase::Ended:
                // The last stretch up to the lift is painted before the stroke closes; a cancelled
                // touch closes without it.
                strokeTo(t.fingerId, at);
                endStroke(t.fingerId);
                break;
            case engine::TouchPhase::Canceled:
                endStroke(t.fingerId);
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void PaintCanvas::describe(engine::TypeBuilder<PaintCanvas>& t) {
    // The scene connects its buttons by these names, so renaming one here means changing the
    // matching addCall as well.
    t.op("selectBrush", &PaintCanvas::selectBrush);
    t.op("selectEraser", &PaintCanvas::selectEraser);
    t.op("selectFill", &PaintCanvas::selectFill);
    t.op("setBrushSize", &PaintCanvas::setBrushSize);
    t.op("setColor", &PaintCanvas::setColor);
    t.op("undo", &PaintCanvas::undo);
    t.op("clear", &PaintCanvas::clear);
    t.property("tool", [](const PaintCanvas& c) { return std::string(toolName(c.tool)); });
    t.property("color", [](const PaintCanvas& c) {
        return std::string(paint::kPalette[static_cast<std::size_t>(std::clamp(c.colorIndex, 0, 15))].name);
    });
    t.field("brushSize", &PaintCanvas::brushSize);
    t.property("size", [](const PaintCanvas& c) {
        // Reading a property must not create the surface, so it reports zero until there is one.
        return c.surface_ ? glm::ivec2(c.surface_->width(), c.surface_->height()) : glm::ivec2(0);
    });
    t.property("changedPixels", [](const PaintCanvas& c) { return c.surface_ ? c.surface_->paintedPixels() : 0LL; });
    t.property("undoDepth", [](const PaintCanvas& c) { return c.surface_ ? c.surface_->undoDepth() : std::size_t{0}; });
}

}  // namespace tumbletop
