#pragma once
// Opening and closing the colour palette. Every action only toggles: the
// palette panel's active state flips, and the canvas moves to the layer that
// ray tests leave out (2) while it is open, so touches on the palette do not
// paint. An open and a close thus return both to where they were; an
// unpaired one leaves both the other way.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace tumbletop {

class PaletteDialog : public engine::ComponentOf<PaletteDialog> {
public:
    engine::Ref<engine::SceneObject> modalBackground;  // the palette panel with its background
    engine::Ref<engine::SceneObject> canvas;           // the painting canvas's object

    void ToggleModalBackground();
    void OpenPalette() { ToggleModalBackground(); }
    void ClosePalette() { ToggleModalBackground(); }

    static void describe(engine::TypeBuilder<PaletteDialog>& t);

protected:
    // A press on this object toggles too.
    void start() override;
};

// On a colour of the palette: a press closes the palette a moment later, so
// the child sees the colour chosen.
class CloseColorDialog : public engine::ComponentOf<CloseColorDialog> {
public:
    engine::Ref<engine::SceneObject> paletteButton;  // carries the PaletteDialog
    static constexpr float kDelaySeconds = 0.1f;

    void DelayedToggle();

    static void describe(engine::TypeBuilder<CloseColorDialog>& t);

protected:
    void start() override;
};

// One cell of a grid that draws a path as an object moves over the cells.
// Each cell has the children "center", "up", "down", "left" and "right"
// (the path's pieces) and a 2D trigger; all cells share one parent and
// have distinct names. Entering a new cell extends the path; moving back
// onto a cell of the path erases the piece just left.
class PaintPath : public engine::ComponentOf<PaintPath> {
public:
    std::string actualPos;  // this cell's name
    // The cell entered last, shared by every cell: one path at a time.
    static std::optional<std::string> anteriorPos;
    static void resetClassState() { anteriorPos.reset(); }

    static void describe(engine::TypeBuilder<PaintPath>& t);

protected:
    void start() override;
    void onTriggerEnter2D(const engine::Contact2D& contact) override;
};

}  // namespace tumbletop
