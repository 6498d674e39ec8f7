#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The mini-game scenes and the templates they load by path.
void registerMinigameScenes(engine::Engine& engine);

}  // namespace tumbletop
