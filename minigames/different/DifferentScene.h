#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "Game4_Different": four picture cards in a row, the progress bar above
// them, the exit button and the result overlay.
void buildDifferentScene(engine::Engine& engine);

}  // namespace tumbletop
