#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The scene "Game1_Differences": two pictures, the life bar, the score row,
// the help button and the win and lose overlays.
void buildDifferencesScene(engine::Engine& engine);

}  // namespace tumbletop
