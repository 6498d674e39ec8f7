#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "ShapesSheet": every element of the shapes game as its silhouette with the
// picture beside it, for reviewing that each outline is recognisable and
// distinct (docs/screenshots/shapes-sheet.png). Not reached from the menu.
void buildShapesSheet(engine::Engine& engine);

}  // namespace tumbletop
