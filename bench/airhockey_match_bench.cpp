// One whole frame of a running 1P air-hockey match at 1280x800: the logic
// (controller, both mallets, puck, goals, score), the physics steps due in a
// 1/60 s frame, and the table drawn by SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/GameRegistry.h"
#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace {

std::unique_ptr<engine::Engine> runningMatch() {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.seed = 7;
    config.echoLog = false;
    auto e = std::make_unique<engine::Engine>(config);
    tumbletop::registerAllScenes(*e);
    e->loadScene("Game3_AirHockey");
    e->applyPendingSceneLoad();
    for (int i = 0; i < 6; ++i) e->frame(1.0 / 60.0);
    if (auto* start = e->findIncludingInactive("UI/UI_StartScreen/Button1P"))
        if (auto* button = start->getComponent<engine::Button>()) button->click();
    for (int i = 0; i < 180; ++i) e->frame(1.0 / 60.0);  // past the serve, the camera settled
    e->input().touchDown(0, {640, 200});
    return e;
}

// A finger sweeping the near half while the computer plays.
void fingerAt(engine::Engine& e, int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    e.input().touchMove(0, {640 + 300 * std::sin(t * 2.1f), 200 + 80 * std::sin(t * 0.9f)});
}

void BM_AirHockeyMatchFrameSoftwareRendered(benchmark::State& state) {
    auto e = runningMatch();
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    int frame = 0;
    for (auto _ : state) {
        fingerAt(*e, frame++);
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
}
BENCHMARK(BM_AirHockeyMatchFrameSoftwareRendered)->Unit(benchmark::kMillisecond);

// The same frame without the drawing: logic and physics only.
void BM_AirHockeyMatchFrameLogic(benchmark::State& state) {
    auto e = runningMatch();
    int frame = 0;
    for (auto _ : state) {
        fingerAt(*e, frame++);
        e->frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_AirHockeyMatchFrameLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
