// A whole repaint at 3840x2160 through the desktop window's own backend (the
// engine's frame, the draw list, SDL's software renderer, the present), for
// the menu, the painting and the maze, against a plain full-screen copy of a
// 4K picture by the same renderer (one texture copied over the window, then
// the present) measured in the same run. "ratio" is the repaint over the copy,
// each the best of several rounds in this thread's CPU time, so a busy
// machine's waits for a core fall out. The window is SDL's dummy one. The
// same runs for every registered scene as BM_Repaint4kScene/<name>.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "bench/WindowBench.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kWidth = 3840, kHeight = 2160;

void BM_Repaint4k(benchmark::State& state, const std::string& scene) {
    bench::DummyWindow window(kWidth, kHeight);
    if (!window.ok()) return state.SkipWithError(SDL_GetError());
    {
        auto e = bench::sceneEngine(kWidth, kHeight, scene);
        engine::sdl::DesktopBackend backend(*e, window.window, window.renderer);
        e->setBackend(&backend);
        for (int i = 0; i < 90; ++i) e->frame(1.0 / 60.0);  // caches warm, the scene under way
        auto repaint = [&] {
            backend.repaintNextFrame();
            e->frame(1.0 / 60.0);
        };
        for (auto _ : state) repaint();
        const double frame = bench::bestSeconds(8, repaint);
        e->setBackend(nullptr);
        const double copy = bench::plainCopySeconds(window.renderer, kWidth, kHeight, 8);
        bench::reportAgainstCopy(state, "repaint_ms", frame, copy);
    }
}

BENCHMARK_CAPTURE(BM_Repaint4k, Menu, std::string("MainMenu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint4k, Painting, std::string("Game11_Paint"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint4k, Maze, std::string("Game9_Maze"))->Unit(benchmark::kMillisecond);

// The same for every registered scene (BM_Repaint4kScene/<name>), so a new game is measured without an edit here.
const bool registered = [] {
    auto e = bench::gameEngine(kWidth, kHeight);
    for (const std::string& name : e->scenes().names())
        benchmark::RegisterBenchmark(("BM_Repaint4kScene/" + name).c_str(), BM_Repaint4k, name)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
