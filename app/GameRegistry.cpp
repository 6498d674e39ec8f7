#include "app/GameRegistry.h"

#include "app/EngineCheckScene.h"
#include "hub/HubScenes.h"
#include "minigames/MinigameScenes.h"

namespace tumbletop {

// One line per module, sorted by name.
void registerAllScenes(engine::Engine& engine) {
    registerEngineCheckScene(engine);
    registerHubScenes(engine);
    registerMinigameScenes(engine);
}

}  // namespace tumbletop
