#include "minigames/MinigameScenes.h"

#include "engine/core/Engine.h"
#include "minigames/differences/DifferenceTemplates.h"
#include "minigames/differences/DifferencesScene.h"
#include "minigames/maze/MazeScene.h"

namespace tumbletop {

// Sorted by build index.
void registerMinigameScenes(engine::Engine& engine) {
    registerDifferenceTemplates(engine);
    engine.scenes().add("Game1_Differences", 4, buildDifferencesScene);
    engine.scenes().add("Game9_Maze", 12, buildMazeScene);
}

}  // namespace tumbletop
