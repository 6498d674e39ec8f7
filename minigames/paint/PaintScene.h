#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "Game11_Paint": tools on the left, the paper in the middle, colours,
// pictures, undo, clear and save on the right.
void buildPaintScene(engine::Engine& engine);

}  // namespace tumbletop
