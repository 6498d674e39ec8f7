#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "Game7_Patterns": the picture lists, the row, the pieces, the bar and the overlay.
void buildPatternsScene(engine::Engine& engine);

}  // namespace tumbletop
