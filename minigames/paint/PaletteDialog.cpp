/*
 * Holds two independent pieces of behaviour. One opens and closes the palette, taking the canvas
 * out of ray tests while the panel is up; a pressed swatch closes it after a short delay. The
 * other draws a path through a grid of cells as something enters them, using a shared record of
 * the last cell.
 */
#include "minigames/paint/PaletteDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "minigames/paint/PaintCanvas.h"

namespace tumbletop {

void PaletteDialog::start() {
    if (auto* pointer = getComponent<engine::PointerEvents>())
        pointer->onPointerDown.addCall(*this, "ToggleModalBackground");
}

// Layer and panel are flipped separately, not set to a known state, so they must start in step:
// canvas on layer 0 and panel inactive.
void PaletteDialog::ToggleModalBackground() {
    if (canvas) canvas->setLayer(canvas->layer() == 0 ? PaintCanvas::kIgnoreRaycastLayer : 0);
    if (modalBackground) modalBackground->setActive(!modalBackground->activeSelf());
}

void PaletteDialog::describe(engine::TypeBuilder<PaletteDialog>& t) {
    t.op("ToggleModalBackground", &PaletteDialog::ToggleModalBackground);
    t.op("OpenPalette", &PaletteDialog::OpenPalette);
    t.op("ClosePalette", &PaletteDialog::ClosePalette);
    t.field("modalBackground", &PaletteDialog::modalBackground);
    t.field("canvas", &PaletteDialog::canvas);
    t.property("canvasLayer", [](const PaletteDialog& d) { return d.canvas ? d.canvas->layer() : -1; });
}

void CloseColorDialog::start() {
    // The captured reference is tested when the press arrives, so a destroyed component is not
    // called. Until the delay has passed the canvas stays on the ignored layer.
    if (auto* pointer = getComponent<engine::PointerEvents>())
        pointer->onPointerDown.add([self = engine::Ref<CloseColorDialog>(this)] {
            if (self) self->invoke("DelayedToggle", kDelaySeconds);
        });
}

void CloseColorDialog::DelayedToggle() {
    if (!paletteButton) return;
    if (auto* palette = paletteButton->getComponent<PaletteDialog>()) palette->ToggleModalBackground();
}

void CloseColorDialog::describe(engine::TypeBuilder<CloseColorDialog>& t) {
    t.op("DelayedToggle", &CloseColorDialog::DelayedToggle);
    t.field("paletteButton", &CloseColorDialog::paletteButton);
}

// Shared by all cells: the name of the cell entered last, or empty before the path begins.
std::optional<std::string> PaintPath::anteriorPos;

void PaintPath::start() {
    anteriorPos.reset();
    actualPos = object().name();
}

void PaintPath::onTriggerEnter2D(const engine::Contact2D&) {
    if (anteriorPos == actualPos) return;
    engine::SceneObject* parent = object().parent();
    // The previous cell is found by name among the siblings, so cell names must be unique under
    // their parent.
    engine::SceneObject* prev = anteriorPos && parent ? parent->findChild(*anteriorPos) : nullptr;
    if (!prev) {
        // The first cell, or the last one is gone: the path starts here.
        anteriorPos = actualPos;
        return;
    }
    engine::SceneObject& cur = object();
    auto piece = [](engine::SceneObject& cell, const char* name) { return cell.findChild(name); };
    auto set = [&](engine::SceneObject& cell, const char* name, bool on) {
        if (engine::SceneObject* p = piece(cell, name)) p->setActive(on);
    };
    engine::SceneObject* centre = piece(cur, "center");
    bool v = true;
    // A lit centre means this cell is already on the path. Going from A to B and back to A clears
    // B's centre and, with v false, the arms joining the two.
    if (centre && centre->activeSelf()) {
        v = false;  // back onto the path: the piece just left goes
        set(*prev, "center", false);
    } else {
        set(*prev, "center", true);
        set(cur, "center", true);
    }
    // Only the direction between the cells matters: if the new one is higher, the old cell's "up"
    // and the new cell's "down" change together.
    const glm::vec3 c = cur.transform().localPosition(), p = prev->transform().localPosition();
    if (c.y > p.y) {
        set(*prev, "up", v);
        set(cur, "down", v);
    } else if (c.y < p.y) {
        set(*prev, "down", v);
        set(cur, "up", v);
    }
    if (c.x > p.x) {
        set(*prev, "right", v);
        set(cur, "left", v);
    } else if (c.x < p.x) {
        set(*prev, "left", v);
        set(cur, "right", v);
    }
    anteriorPos = actualPos;
}

void PaintPath::describe(engine::TypeBuilder<PaintPath>& t) {
    t.field("actualPos", &PaintPath::actualPos);
    t.property("anteriorPos",
               [](const PaintPath&) { return anteriorPos ? nlohmann::json(*anteriorPos) : nlohmann::json(); });
}

}  // namespace tumbletop
