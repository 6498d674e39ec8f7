// One frame of the physics games at 1280x800: the game's logic, its 2D
// physics steps and the software drawing of the whole screen, as the
// screenshots are made. The game is kept in play: a new run starts when one ends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "minigames/MinigameScenes.h"
#include "minigames/balls/Game10_Balls.h"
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
// With `draw` false only the logic and physics run, to show the drawing's share.
void frames(benchmark::State& state, const char* scene, const std::function<void(engine::Engine&, int)>& play,
            const std::function<bool(engine::Engine&)>& over) {
    const bool draw = state.range(0) != 0;
    auto e = opened(scene);
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    int n = 0;
    for (auto _ : state) {
        play(*e, n++);
        e->frame(1.0 / 60.0);
        if (draw) offscreen.render();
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
BENCHMARK(BM_JumpFrameSoftwareRendered)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BallsFrameSoftwareRendered(benchmark::State& state) {
    frames(
        state, "Game10_Balls",
        [](engine::Engine& e, int n) {
            if (n == 0)
                if (auto* game = e.findObjectOfType<tumbletop::Game10_Balls>()) game->llevarINIT();
            // The device rocked slowly round in a circle.
            const float a = static_cast<float>(n) * 0.02f;
            e.input().setAcceleration({0.6f * std::cos(a), 0.6f * std::sin(a), -0.5f});
        },
        [](engine::Engine& e) {
            auto* win = e.find("Canvas/WinLayer");
            return win && win->activeSelf();
        });
}
BENCHMARK(BM_BallsFrameSoftwareRendered)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
