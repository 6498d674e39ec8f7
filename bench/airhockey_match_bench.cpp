// One whole frame of a running 1P air-hockey match at 1280x800: the logic
// (controller, both mallets, puck, goals, score), the physics steps due in a
// 1/60 s frame, and the table drawn by SDL's software renderer, offscreen or
// as the desktop window draws it (SDL's dummy window: no display needed).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench/WindowBench.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace {

std::unique_ptr<engine::Engine> runningMatch() {
    auto e = bench::sceneEngine(1280, 800, "Game3_AirHockey");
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

// The window repaints what changed since the frame before (the puck, the
// mallets); with `whole`, all of it each frame.
void matchInTheWindow(benchmark::State& state, bool whole) {
    bench::DummyWindow window(1280, 800);
    if (!window.ok()) return state.SkipWithError(SDL_GetError());
    {
        auto e = runningMatch();
        engine::sdl::DesktopBackend backend(*e, window.window, window.renderer);
        e->setBackend(&backend);
        int frame = 0;
        for (int i = 0; i < 30; ++i) fingerAt(*e, frame++), e->frame(1.0 / 60.0);  // caches warm
        for (auto _ : state) {
            if (whole) backend.repaintNextFrame();
            fingerAt(*e, frame++);
            e->frame(1.0 / 60.0);
        }
        e->setBackend(nullptr);
    }
}
void BM_AirHockeyMatchWindowFrame(benchmark::State& state) {
    matchInTheWindow(state, false);
}
BENCHMARK(BM_AirHockeyMatchWindowFrame)->Unit(benchmark::kMillisecond);

void BM_AirHockeyMatchWindowFrameWhole(benchmark::State& state) {
    matchInTheWindow(state, true);
}
BENCHMARK(BM_AirHockeyMatchWindowFrameWhole)->Unit(benchmark::kMillisecond);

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
