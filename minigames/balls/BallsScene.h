#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The scene "Game10_Balls": the board with six holes, the dispenser, the
// ball, the progress bar, the start layer and the overlay.
void buildBallsScene(engine::Engine& engine);

}  // namespace tumbletop
