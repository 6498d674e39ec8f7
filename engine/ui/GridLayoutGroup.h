#pragma once
// Places the active children of its object in a grid of equal cells, in
// creation order, rows from the top and columns from the left.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class GridLayoutGroup : public ComponentOf<GridLayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Lays the children out now (also done every frame after the updates).
    void layoutNow();

    static void describe(TypeBuilder<GridLayoutGroup>& t);

protected:
    void start() override { layoutNow(); }
    void lateUpdate() override { layoutNow(); }
    bool animating() const override { return false; }  // follows its children
};

}  // namespace engine
