// The picture-choice games (odd one out, shapes, vocabulary): entering each
// scene, and one software-rendered frame at 1280x800 in mid-game, with all
// pictures dealt (the vocabulary game with its animals laid out and a word
// asked), as the screenshots are made.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "hub/GameHelper.h"
#include "hub/SceneKit.h"
#include "minigames/MinigameScenes.h"
#include "minigames/languages/Game14_Languages.h"

namespace {

std::unique_ptr<engine::Engine> engineFor() {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.seed = 5;
    config.echoLog = false;
    auto e = std::make_unique<engine::Engine>(config);
    tumbletop::registerMinigameScenes(*e);
    tumbletop::GameHelper::IDIOMA = 4;
    return e;
}

void enter(engine::Engine& e, const std::string& scene) {
    e.loadScene(scene);
    e.applyPendingSceneLoad();
    e.frame(0);  // the game's start
}

void BM_PictureGameSceneLoad(benchmark::State& state, std::string scene) {
    auto e = engineFor();
    for (auto _ : state) enter(*e, scene);
    if (e->activeSceneName() != scene) state.SkipWithError("scene did not load");
}

void BM_PictureGameFrameSoftwareRendered(benchmark::State& state, std::string scene) {
    auto e = engineFor();
    enter(*e, scene);
    if (auto* game = e->findObjectOfType<tumbletop::Game14_Languages>()) game->init(1);
    for (int i = 0; i < 4 * 60; ++i) e->frame(1.0 / 60.0);  // every picture dealt
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    for (auto _ : state) {
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
}

#define PICTURE_GAME(name)                                                                               \
    BENCHMARK_CAPTURE(BM_PictureGameSceneLoad, name, std::string(#name))->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(BM_PictureGameFrameSoftwareRendered, name, std::string(#name))->Unit(benchmark::kMillisecond)

// For comparison: the shared sky background alone, which every game screen draws first.
void BM_SkyBackgroundFrameSoftwareRendered(benchmark::State& state) {
    auto e = engineFor();
    e->scenes().add("Sky", 200, [](engine::Engine& en) { tumbletop::createSkyCanvas(en); });
    enter(*e, "Sky");
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    for (auto _ : state) {
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
}
BENCHMARK(BM_SkyBackgroundFrameSoftwareRendered)->Unit(benchmark::kMillisecond);

PICTURE_GAME(Game4_Different);
PICTURE_GAME(Game5_Shapes);
PICTURE_GAME(Game14_Languages);

}  // namespace
