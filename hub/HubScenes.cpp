/*
 * Registers the five hub scenes, each with a name, an index and a builder, then installs PlayWatch
 * on the same engine.
 */
#include "hub/HubScenes.h"

#include "engine/core/Engine.h"
#include "hub/PlayWatch.h"

namespace tumbletop {

void registerHubScenes(engine::Engine& engine) {
    using namespace hubscenes;
    engine.scenes().add(kFirstScene, kFirstSceneIndex, buildFirstScene);
    engine.scenes().add(kMainMenu, kMainMenuIndex, buildMainMenuScene);
    engine.scenes().add(kInit, kInitIndex, buildInitScene);
    engine.scenes().add(kParentalScreen, kParentalScreenIndex, buildParentalScreen);
    // Index 19 follows 3: the indices are not contiguous.
    engine.scenes().add(kRestScreen, kRestScreenIndex, buildRestScreen);
    PlayWatch::install(engine);
}

}  // namespace tumbletop
