#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The scene "Game2_Xilofono": eight coloured bars on a wooden frame, C5 to
// C6 from left to right, each with its two burst emitters.
void buildXylophoneScene(engine::Engine& engine);

}  // namespace tumbletop
