// The xylophone while played, at 1280x800 through the desktop window's own
// backend (SDL's dummy window, software renderer), with its own partial
// repaints: each frame a chord of three keys goes down (a different one each
// time) or comes up, as two hands playing. Against a plain full-screen copy
// of a 1280x800 picture by the same renderer in the same run: "ratio" is the
// frame over the copy, each the best of five rounds in this thread's CPU time,
// so a busy machine's waits for a core fall out.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/GameRegistry.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
// The eight keys' centres on a 1280x800 screen (origin bottom-left), from the scene's dump.
constexpr float kKeyX[8] = {197, 323, 450, 577, 703, 830, 957, 1083};
constexpr float kKeyY = 351;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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

double plainCopySeconds(SDL_Renderer* renderer) {
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!picture) return 0;
    std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[static_cast<std::size_t>(kWidth) * kHeight]);
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels[static_cast<std::size_t>(i)] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(picture, nullptr, pixels.get(), kWidth * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    const double seconds = bestSeconds(30, [&] {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    });
    SDL_DestroyTexture(picture);
    return seconds;
}

void BM_XylophonePlayed(benchmark::State& state) {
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
        e->loadScene("Game2_Xilofono");
        e->applyPendingSceneLoad();
        engine::sdl::DesktopBackend backend(*e, window, renderer);
        e->setBackend(&backend);
        for (int i = 0; i < 90; ++i) e->frame(1.0 / 60.0);  // caches warm
        int frame = 0;
        auto play = [&] {
            const int chord = frame / 2, down = frame % 2 == 0;
            for (int finger = 0; finger < 3; ++finger) {
                const glm::vec2 at(kKeyX[(chord + finger * 2) % 8], kKeyY);
                if (down)
                    e->input().touchDown(finger, at);
                else
                    e->input().touchUp(finger, at);
            }
            e->frame(1.0 / 60.0);
            ++frame;
        };
        for (auto _ : state) play();
        const double played = bestSeconds(30, play);
        e->setBackend(nullptr);
        const double copy = plainCopySeconds(renderer);
        state.counters["frame_ms"] = played * 1e3;
        state.counters["copy_ms"] = copy * 1e3;
        state.counters["ratio"] = copy > 0 ? played / copy : 0;
        state.counters["sounds"] = static_cast<double>(e->audio().history().size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
BENCHMARK(BM_XylophonePlayed)->Unit(benchmark::kMillisecond);

}  // namespace
