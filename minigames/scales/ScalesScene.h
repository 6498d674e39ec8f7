#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "Game8_Math": four scales with their targets, drop plates and counts, the
// four picture pieces below them, the mode layer and the result overlay.
void buildScalesScene(engine::Engine& engine);

}  // namespace tumbletop
