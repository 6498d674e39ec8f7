// A whole repaint at 3840x2160 through the desktop window's own backend (the
// engine's frame, the draw list, SDL's software renderer, the present), for
// the menu, the painting and the maze, against a plain full-screen copy of a
// 4K picture by the same renderer (one texture copied over the window, then
// the present) measured in the same run. "ratio" is the repaint over the copy,
// each the best of several rounds in this thread's CPU time, so a busy
// machine's waits for a core fall out. The window is SDL's dummy one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/GameRegistry.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kWidth = 3840, kHeight = 2160;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds a call of `f` takes: the best of five rounds of `calls`.
template <class F>
double bestSeconds(int calls, F&& f) {
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const double t0 = threadSeconds();
        for (int i = 0; i < calls; ++i) f();
        best = std::min(best, (threadSeconds() - t0) / calls);
    }
    return best;
}

// The reference: one 4K picture copied whole over the window, then presented.
double plainCopySeconds(SDL_Renderer* renderer) {
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!picture) return 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) == 0) {
        auto* p = static_cast<std::uint32_t*>(pixels);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                p[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch / 4) + static_cast<std::size_t>(x)] =
                    0xff000000u | static_cast<std::uint32_t>((x * 7) ^ (y * 13));
        SDL_UnlockTexture(picture);
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    const double seconds = bestSeconds(8, [&] {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    });
    SDL_DestroyTexture(picture);
    return seconds;
}

void BM_Repaint4k(benchmark::State& state, const std::string& scene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return state.SkipWithError(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return state.SkipWithError(SDL_GetError());
    {
        engine::EngineConfig config;
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        config.seed = 7;
        config.echoLog = false;
        auto e = std::make_unique<engine::Engine>(config);
        tumbletop::registerAllScenes(*e);
        e->loadScene(scene);
        e->applyPendingSceneLoad();
        engine::sdl::DesktopBackend backend(*e, window, renderer);
        e->setBackend(&backend);
        for (int i = 0; i < 90; ++i) e->frame(1.0 / 60.0);  // caches warm, the scene under way
        auto repaint = [&] {
            backend.repaintNextFrame();
            e->frame(1.0 / 60.0);
        };
        for (auto _ : state) repaint();
        const double frame = bestSeconds(8, repaint);
        e->setBackend(nullptr);
        const double copy = plainCopySeconds(renderer);
        state.counters["repaint_ms"] = frame * 1e3;
        state.counters["copy_ms"] = copy * 1e3;
        state.counters["ratio"] = copy > 0 ? frame / copy : 0;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

BENCHMARK_CAPTURE(BM_Repaint4k, Menu, std::string("MainMenu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint4k, Painting, std::string("Game11_Paint"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint4k, Maze, std::string("Game9_Maze"))->Unit(benchmark::kMillisecond);

}  // namespace
