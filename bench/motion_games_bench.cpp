// One frame of the physics games at 1280x800: the game's logic, its 2D
// physics steps and the software drawing of the whole screen, as the
// screenshots are made. The game is kept in play: a new run starts when one ends.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "minigames/MinigameScenes.h"
#include "minigames/jump/Game12_Jump.h"

namespace {

std::unique_ptr<engine::Engine> opened(const char* scene) {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.seed = 7;
    config.echoLog = false;
    auto e = std::make_unique<engine::Engine>(config);
    tumbletop::registerMinigameScenes(*e);
    e->loadScene(scene);
    e->applyPendingSceneLoad();
    for (int i = 0; i < 180; ++i) e->frame(1.0 / 60.0);  // platforms under way
    return e;
}

// `play` runs before each frame; `over` tells when to start a new run.
void frames(benchmark::State& state, const char* scene, const std::function<void(engine::Engine&, int)>& play,
            const std::function<bool(engine::Engine&)>& over) {
    auto e = opened(scene);
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    int n = 0;
    for (auto _ : state) {
        play(*e, n++);
        e->frame(1.0 / 60.0);
        offscreen.render();
        if (over(*e)) {
            state.PauseTiming();
            e->loadScene(scene);
            e->applyPendingSceneLoad();
            state.ResumeTiming();
        }
    }
}

void BM_JumpFrameSoftwareRendered(benchmark::State& state) {
    frames(
        state, "Game12_Jump",
        [](engine::Engine& e, int n) {
            // A tap every second, as a child plays.
            if (n % 60 == 0) e.input().touchDown(0, {640, 400});
            if (n % 60 == 1) e.input().touchUp(0, {640, 400});
        },
        [](engine::Engine& e) {
            auto* game = e.findObjectOfType<tumbletop::Game12_Jump>();
            return !game || game->_STOP_GAME;
        });
}
BENCHMARK(BM_JumpFrameSoftwareRendered)->Unit(benchmark::kMillisecond);

}  // namespace
