#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The scene "Game15_Music": four big picture buttons, one per piece.
void buildMusicScene(engine::Engine& engine);

}  // namespace tumbletop
