#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// The mini-game scenes and the templates they load by path.
void registerMinigameScenes(engine::Engine& engine);

// The games' class-level state back to its start: a new process.
void resetMinigameClassState();

}  // namespace tumbletop
