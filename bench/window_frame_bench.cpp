// A frame of every scene of the game as the desktop window makes it: the
// engine's frame, the draw list, SDL's software renderer painting into the
// window's 1280x800 surface and the present, through the same backend the
// game runs with. The window is SDL's dummy one, so no display is needed
// (on a real display the present then also copies the surface to the screen).
// BM_WindowFrame paints every frame whole, as when the whole screen moves;
// BM_WindowFrameOneChange changes one picture's colour each frame (a button
// lighting up), and the window paints only what changed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/WindowBench.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/Graphic.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

enum class Change { Whole, OnePicture };

void windowFrames(benchmark::State& state, const std::string& scene, Change change) {
    bench::DummyWindow window(kWidth, kHeight);
    if (!window.ok()) return state.SkipWithError(SDL_GetError());
    {
        auto e = bench::sceneEngine(kWidth, kHeight, scene);
        engine::sdl::DesktopBackend backend(*e, window.window, window.renderer);
        e->setBackend(&backend);
        for (int i = 0; i < 90; ++i) e->frame(1.0 / 60.0);  // caches warm, the scene under way
        engine::Image* lit = nullptr;
        for (engine::Image* image : e->findObjectsOfType<engine::Image>())
            if (image->color.a > 0.5f) lit = image;  // the last drawn: on top
        if (change == Change::OnePicture && !lit) state.SkipWithError("no picture to change");
        const engine::Color rest = lit ? lit->color : engine::Color{};
        bool on = false;
        for (auto _ : state) {
            if (change == Change::Whole) backend.repaintNextFrame();
            if (change == Change::OnePicture && lit) lit->color = (on = !on) ? engine::Color(1, 0.9f, 0.3f, 1) : rest;
            e->frame(1.0 / 60.0);
        }
        state.counters["commands"] = static_cast<double>(engine::buildDrawList(*e).commands.size());
        // What the rounded boxes and discs keep in memory (the disc, its masks, any tinted copies).
        state.counters["ink_kB"] = static_cast<double>(backend.painter().inks().bytes()) / 1024;
        state.SetLabel(e->activeSceneName());
        e->setBackend(nullptr);
    }
}

// Two benchmarks per registered scene, so a new game is measured without an edit here.
const bool registered = [] {
    auto e = bench::gameEngine(kWidth, kHeight);
    for (const std::string& name : e->scenes().names()) {
        benchmark::RegisterBenchmark(("BM_WindowFrame/" + name).c_str(), windowFrames, name, Change::Whole)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_WindowFrameOneChange/" + name).c_str(), windowFrames, name,
                                     Change::OnePicture)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
