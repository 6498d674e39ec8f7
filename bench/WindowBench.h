#pragma once
// What the window benchmarks share: SDL's dummy window with the software
// renderer (no display needed), the game's engine with every scene, this
// thread's CPU time (a busy machine's waits for a core fall out), and the
// reference a frame is compared with in the same run: a plain copy of one
// whole-screen picture, presented.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "engine/core/Engine.h"

namespace bench {

class DummyWindow {
public:
    DummyWindow(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
        started_ = true;
        window = SDL_CreateWindow("bench", 0, 0, width, height, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    ~DummyWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;

    bool ok() const { return renderer != nullptr; }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    bool started_ = false;
};

// The game's engine at this screen size, every scene registered, seed 7, quiet.
inline std::unique_ptr<engine::Engine> gameEngine(int width, int height) {
    engine::EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    config.seed = 7;
    config.echoLog = false;
    auto e = std::make_unique<engine::Engine>(config);
    tumbletop::registerAllScenes(*e);
    return e;
}

// The same engine with `scene` loaded and shown.
inline std::unique_ptr<engine::Engine> sceneEngine(int width, int height, const std::string& scene) {
    auto e = gameEngine(width, height);
    e->loadScene(scene);
    e->applyPendingSceneLoad();
    return e;
}

inline double threadSeconds() {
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

// The reference: one picture of the renderer's whole size copied over the window, then presented.
inline double plainCopySeconds(SDL_Renderer* renderer, int width, int height, int calls) {
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!picture) return 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    const double seconds = bestSeconds(calls, [&] {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    });
    SDL_DestroyTexture(picture);
    return seconds;
}

// A figure beside its reference from the same run: `name` and copy_ms in
// milliseconds, and ratio, the figure over the copy.
inline void reportAgainstCopy(benchmark::State& state, const std::string& name, double seconds, double copySeconds) {
    state.counters[name] = seconds * 1e3;
    state.counters["copy_ms"] = copySeconds * 1e3;
    state.counters["ratio"] = copySeconds > 0 ? seconds / copySeconds : 0;
}

}  // namespace bench
