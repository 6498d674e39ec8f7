#include "app/GameRegistry.h"

#include "app/EngineCheckScene.h"

namespace tumbletop {

// One line per module, sorted by name.
void registerAllScenes(engine::Engine& engine) {
    registerEngineCheckScene(engine);
}

}  // namespace tumbletop
