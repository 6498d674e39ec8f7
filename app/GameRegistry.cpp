#include "app/GameRegistry.h"

#include "app/EngineCheckScene.h"
#include "minigames/MinigameScenes.h"

namespace tumbletop {

// One line per module, sorted by name.
void registerAllScenes(engine::Engine& engine) {
    registerEngineCheckScene(engine);
    registerMinigameScenes(engine);
}

}  // namespace tumbletop
