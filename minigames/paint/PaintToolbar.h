#pragma once
// Shows the canvas's choices on its buttons: the tool in use is lit, the
// brush-size dots and the palette button wear the current colour, and undo
// is greyed out when there is nothing to undo.
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

class PaintCanvas;

class PaintToolbar : public engine::ComponentOf<PaintToolbar> {
public:
    engine::Ref<PaintCanvas> canvas;
    std::array<engine::Ref<engine::Image>, 3> toolButtons;  // brush, eraser, fill
    std::array<engine::Ref<engine::Image>, 3> sizeButtons;
    std::array<engine::Ref<engine::Image>, 3> sizeDots;
    engine::Ref<engine::Image> currentColor;  // the dot on the palette button
    engine::Ref<engine::Button> undoButton;   // greyed out while there is nothing to undo

protected:
    void update() override;
    bool animating() const override { return false; }  // follows the canvas
};

}  // namespace tumbletop
