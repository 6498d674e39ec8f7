// Entering a mini-game and drawing one of its frames at 1280x800 with the
// software renderer, as the screenshots are made: the load builds the scene
// and runs its start, the frame moves it on and paints it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "hub/GameHelper.h"
#include "minigames/MinigameScenes.h"
#include "minigames/scales/Game8_Math.h"

namespace {

std::unique_ptr<engine::Engine> engineFor() {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.seed = 5;
    config.echoLog = false;
    auto e = std::make_unique<engine::Engine>(config);
    tumbletop::registerMinigameScenes(*e);
    tumbletop::GameHelper::DIFICULTAD = 1;  // easy: the blinking help runs too
    return e;
}

void enter(engine::Engine& e, const std::string& scene) {
    e.loadScene(scene);
    e.applyPendingSceneLoad();
    e.frame(0);  // the game's start
}

void BM_MinigameSceneLoad(benchmark::State& state, std::string scene) {
    auto e = engineFor();
    for (auto _ : state) enter(*e, scene);
    if (e->activeSceneName() != scene) state.SkipWithError("scene did not load");
}

// `prepare` brings the scene to the screen the child plays on (the scales' mode chosen).
void BM_MinigameFrameSoftwareRendered(benchmark::State& state, std::string scene,
                                      std::function<void(engine::Engine&)> prepare = {}) {
    auto e = engineFor();
    enter(*e, scene);
    if (prepare) prepare(*e);
    if (const char* hide = std::getenv("HIDE")) {
        std::string all = hide;
        size_t a = 0;
        while (a <= all.size()) {
            size_t b = all.find(',', a);
            if (b == std::string::npos) b = all.size();
            if (auto* o = e->find(all.substr(a, b - a))) o->setActive(false);
            a = b + 1;
        }
    }
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    for (int i = 0; i < 30; ++i) {  // pictures and texts in the caches
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
    for (auto _ : state) {
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
}

BENCHMARK_CAPTURE(BM_MinigameSceneLoad, Game6_Dots, std::string("Game6_Dots"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MinigameFrameSoftwareRendered, Game6_Dots, std::string("Game6_Dots"))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_MinigameSceneLoad, Game8_Math, std::string("Game8_Math"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MinigameFrameSoftwareRendered, Game8_Math_modes, std::string("Game8_Math"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MinigameFrameSoftwareRendered, Game8_Math_sums, std::string("Game8_Math"), [](engine::Engine& e) {
    e.findObjectOfType<tumbletop::Game8_Math>()->loadGame(1);
})->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_MinigameSceneLoad, Game7_Patterns, std::string("Game7_Patterns"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MinigameFrameSoftwareRendered, Game7_Patterns, std::string("Game7_Patterns"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MinigameSceneLoad, Game13_PatternsMath, std::string("Game13_PatternsMath"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MinigameFrameSoftwareRendered, Game13_PatternsMath, std::string("Game13_PatternsMath"))
    ->Unit(benchmark::kMillisecond);

// The maze, for comparison: the shared sky background costs every game alike.
BENCHMARK_CAPTURE(BM_MinigameFrameSoftwareRendered, Game9_Maze, std::string("Game9_Maze"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
