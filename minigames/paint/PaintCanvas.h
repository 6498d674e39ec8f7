#pragma once
// The scene's painting canvas: a layer of paper and paint the size of its
// element, painted from touches with a round brush in three sizes, an
// eraser or the fill (bounded by the line picture laid over it), with undo
// and clear, and captured as an RGBA image for saving.
//
// Each finger paints its own stroke, joined from frame to frame so a fast
// finger leaves no gaps. A stroke starts only on the canvas itself (no
// panel in front of it) and while the canvas's object is not on the layer
// that ray tests leave out; the palette moves it there while it is open.
// Strokes painted at the same time undo together.
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Raster.h"
#include "engine/resources/Png.h"
#include "minigames/paint/PaintSurface.h"

namespace tumbletop {

class PaintCanvas : public engine::ComponentOf<PaintCanvas> {
public:
    enum class Tool { Brush, Eraser, Fill };
    static constexpr int kIgnoreRaycastLayer = 2;

    // The registry: the canvas of the loaded scene, or null when it has none.
    static PaintCanvas* instance();
    static void resetClassState();

    engine::AudioClip fillSound;  // a fill that changed something

    Tool tool = Tool::Brush;
    int brushSize = 1;   // index into paint::kBrushRadii
    int colorIndex = 0;  // index into paint::kPalette

    // Buttons.
    void selectBrush() { tool = Tool::Brush; }
    void selectEraser() { tool = Tool::Eraser; }
    void selectFill() { tool = Tool::Fill; }
    void setBrushSize(int size);
    void setColor(int index);
    void undo();
    void clear();

    // What the game asks of the canvas. Mode 0 (the only one) is the paint
    // with the line picture over it, opaque. As rows, it is read while encoded:
    // no copy of the canvas (the canvas must outlive the rows).
    engine::RgbaImage capture(int mode);
    engine::RgbaRows captureRows(int mode);
    // The line picture the fill respects; false if its size is not the canvas's.
    bool setLineArt(std::shared_ptr<const engine::Raster> lines);

    // The canvas in raster pixels, and the painting itself.
    glm::ivec2 size();
    paint::PaintSurface& surface();
    // Screen pixels to raster pixels (y down).
    glm::vec2 toCanvas(glm::vec2 screen) const;
    float brushRadiusPixels() const;

    static void describe(engine::TypeBuilder<PaintCanvas>& t);

protected:
    void awake() override;
    void start() override;
    void update() override;
    bool animating() const override { return false; }  // paints where fingers go
    void onDestroy() override;

private:
    void ensureSurface();
    void beginCapture(int mode);  // a stroke still open ends first
    void strokeTo(int finger, glm::vec2 at);
    void endStroke(int finger);
    engine::Pixel inkNow() const;

    std::unique_ptr<paint::PaintSurface> surface_;
    std::map<int, glm::vec2> strokes_;  // finger -> last point, in raster pixels
    glm::vec2 screenMin_{0}, screenMax_{0};
    float pixelsPerUnit_ = 1;
};

}  // namespace tumbletop
