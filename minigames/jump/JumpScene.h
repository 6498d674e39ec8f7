#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The scene "Game12_Jump": a world seen by an orthographic camera (the pet,
// the platforms, the water, the clean-up zone) under an interface layer
// with the coin counter, the life bar, the end screen and the overlay.
void buildJumpScene(engine::Engine& engine);

}  // namespace tumbletop
