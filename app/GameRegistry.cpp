/*
 * Hands the one engine to each module's register function in turn; a new module's scenes join the
 * game once its call is added to this list.
 */
#include "app/GameRegistry.h"

#include "airhockey/AirHockeyScene.h"
#include "app/EngineCheckScene.h"
#include "app/gallery/WidgetGallery.h"
#include "hub/HubScenes.h"
#include "minigames/MinigameScenes.h"
#include "quiz/QuizScenes.h"

namespace tumbletop {

// One line per module, sorted by name.
void registerAllScenes(engine::Engine& engine) {
    registerAirHockeyScenes(engine);
    registerEngineCheckScene(engine);
    registerHubScenes(engine);
    registerMinigameScenes(engine);
    registerQuizScenes(engine);
    registerWidgetGallery(engine);
}

}  // namespace tumbletop
