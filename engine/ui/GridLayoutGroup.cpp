/*
 * Arranges active children into equal cells. layoutNow gathers the children, picks a column count
 * from the constraint, derives the rows, then centres the block and overwrites each child's
 * anchors, size and x and y position. Because it runs every frame, changes made to those by other
 * code do not last.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::layoutNow() {
    std::vector<SceneObject*> items;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject* c = object().child(i);
        if (c->activeSelf() && !c->isDestroying()) items.push_back(c);
    }
    if (items.empty()) return;
    const int n = static_cast<int>(items.size());
    Rect area = rectOf(object()).rect();
    int columns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = std::max(1, constraintCount); break;
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            columns = (n + rows - 1) / rows;
            break;
        }
        case Constraint::Flexible:
            // The last cell of a row has no gap after it, so one spacing is added to the width:
            // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3.
            columns = std::max(1, static_cast<int>(std::floor((area.size.x + spacing.x) / (cellSize.x + spacing.x))));
            break;
    }
    int rows = (n + columns - 1) / columns;
    // The block of cells is centred in the rectangle.
    glm::vec2 block(columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    glm::vec2 topLeft(area.center().x - block.x * 0.5f, area.center().y + block.y * 0.5f);
    for (int i = 0; i < n; ++i) {
        int row = i / columns, col = i % columns;
        glm::vec2 centre(topLeft.x + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                         topLeft.y - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f);
        RectTransform& r = rectOf(*items[static_cast<std::size_t>(i)]);
        r.anchorMin = r.anchorMax = glm::vec2(0.5f);
        r.setSize(cellSize);
        // A position places the pivot, not the centre: with pivot (0, 0) and a 100x100 cell the
        // child moves by (-50, -50).
        glm::vec2 pivotOffset = (r.pivot - glm::vec2(0.5f)) * cellSize;
        glm::vec3 local = items[static_cast<std::size_t>(i)]->transform().localPosition();
        items[static_cast<std::size_t>(i)]->transform().setLocalPosition(glm::vec3(centre + pivotOffset, local.z));
    }
}

void GridLayoutGroup::describe(TypeBuilder<GridLayoutGroup>& t) {
    t.field("cellSize", &GridLayoutGroup::cellSize);
    t.field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
