/*
 * Lays out a contact sheet of the list the game deals from, in the same silhouette colour, so that
 * it shows what the player will see. The cell size follows from the canvas and the number of
 * elements.
 */
#include "minigames/shapes/ShapesSheet.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/shapes/ShapeElements.h"
#include "minigames/shapes/ShapesScene.h"

namespace tumbletop {

void buildShapesSheet(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine, engine::rgba8(255, 250, 235));
    const glm::vec2 size = engine::rectOf(canvas).size();
    const auto& elements = shapeElements();
    constexpr int kColumns = 11;
    // Rounds up: 44 elements make 4 rows, 45 would make 5.
    const int rows = (static_cast<int>(elements.size()) + kColumns - 1) / kColumns;
    // The tighter direction decides, so the whole grid fits with 10 units free on each side.
    const float cell = std::min((size.x - 20) / kColumns, (size.y - 20) / static_cast<float>(rows));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Centres the grid on the canvas: column 0 is 5 cells left of the middle, and row 0 of 4
        // is 1.5 cells above it.
        const glm::vec2 at((static_cast<float>(column) - (kColumns - 1) * 0.5f) * cell,
                           ((static_cast<float>(rows) - 1) * 0.5f - static_cast<float>(row)) * cell);
        engine::Image& shape = makePicture(canvas, "Shape" + std::to_string(i), "", glm::vec2(cell * 0.7f),
                                           at + glm::vec2(-cell * 0.1f, cell * 0.08f));
        shape.sprite = engine::silhouetteOf(elements[i]);
        shape.color = kSilhouetteColor;
        makePicture(canvas, "Picture" + std::to_string(i), elements[i], glm::vec2(cell * 0.3f),
                    at + glm::vec2(cell * 0.32f, -cell * 0.3f));
        // The number is the element's index in shapeElements, counted from 0.
        makeLabel(canvas, "Number" + std::to_string(i), std::to_string(i), cell * 0.16f, glm::vec2(cell * 0.3f),
                  at + glm::vec2(-cell * 0.38f, -cell * 0.38f));
    }
}

}  // namespace tumbletop
