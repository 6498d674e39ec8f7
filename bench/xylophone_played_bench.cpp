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

#include "bench/WindowBench.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
// The eight keys' centres on a 1280x800 screen (origin bottom-left), from the scene's dump.
constexpr float kKeyX[8] = {197, 323, 450, 577, 703, 830, 957, 1083};
constexpr float kKeyY = 351;

void BM_XylophonePlayed(benchmark::State& state) {
    bench::DummyWindow window(kWidth, kHeight);
    if (!window.ok()) return state.SkipWithError(SDL_GetError());
    {
        auto e = bench::sceneEngine(kWidth, kHeight, "Game2_Xilofono");
        engine::sdl::DesktopBackend backend(*e, window.window, window.renderer);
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
        const double played = bench::bestSeconds(30, play);
        e->setBackend(nullptr);
        const double copy = bench::plainCopySeconds(window.renderer, kWidth, kHeight, 30);
        bench::reportAgainstCopy(state, "frame_ms", played, copy);
        state.counters["sounds"] = static_cast<double>(e->audio().history().size());
    }
}
BENCHMARK(BM_XylophonePlayed)->Unit(benchmark::kMillisecond);

}  // namespace
