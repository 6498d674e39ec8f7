#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The scene "Game9_Maze": the board, the markers, the ball and the overlay.
void buildMazeScene(engine::Engine& engine);

}  // namespace tumbletop
