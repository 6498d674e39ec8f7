#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "Game6_Dots": the picture card, the line, the dot board, the help button,
// the progress bar and the result overlay.
void buildDotsScene(engine::Engine& engine);

}  // namespace tumbletop
