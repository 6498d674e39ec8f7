/*
 * Reads the canvas's state on each update and tints the buttons from it, so nothing has to notify
 * the toolbar of a change.
 */
#include "minigames/paint/PaintToolbar.h"

#include "hub/SceneKit.h"
#include "minigames/paint/PaintCanvas.h"
#include "minigames/paint/PaintPalette.h"

namespace tumbletop {

namespace {
constexpr engine::Color kLit = engine::rgba8(255, 214, 64);
}

void PaintToolbar::update() {
    if (!canvas) return;
    // The limit 15 is the last index of the sixteen colours and must follow the palette's size.
    const auto& c = paint::kPalette[static_cast<std::size_t>(std::clamp(canvas->colorIndex, 0, 15))];
    const engine::Color colour = engine::rgba8(c.r, c.g, c.b);
    for (int i = 0; i < 3; ++i) {
        if (toolButtons[i]) toolButtons[i]->color = static_cast<int>(canvas->tool) == i ? kLit : palette::button;
        const bool chosen = canvas->tool != PaintCanvas::Tool::Fill && canvas->brushSize == i;
        if (sizeButtons[i]) sizeButtons[i]->color = chosen ? kLit : palette::button;
        if (sizeDots[i])
            sizeDots[i]->color = canvas->tool == PaintCanvas::Tool::Eraser ? engine::rgba8(200, 200, 210) : colour;
    }
    if (currentColor) currentColor->color = colour;
    // An action still open is not in the history yet, so it is checked separately.
    if (undoButton) undoButton->interactable = canvas->surface().undoDepth() > 0 || canvas->surface().inAction();
}

}  // namespace tumbletop
