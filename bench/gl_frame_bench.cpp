// A frame of the menu, and of the painting while a finger paints, at 1280x800
// through the desktop window's own backend with SDL's GL renderer (here Mesa's
// llvmpipe over EGL with no display; a phone's GLES and the browser's WebGL run
// the same drawing code). Against the reference measured in the same run: a
// plain full-screen copy of a 1280x800 picture by the same renderer, presented.
// Each frame ends when the GL has drawn it (glFinish). Figures are the best of
// five alternating rounds: wall time ("frame_ms", "copy_ms", "ratio") and the
// whole process's CPU time ("frame_cpu_ms"), which counts the driver's threads.
// llvmpipe's thread count is fixed (LP_NUM_THREADS, 1 unless set) so that a
// machine with more cores does not measure better; pin it: taskset -c N.
// Skips, saying why, where there is no GL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/WindowBench.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/SceneDraw.h"
#include "minigames/paint/PaintCanvas.h"
#include "tests/support/GlWindow.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kRounds = 5, kFramesPerRound = 30;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Timing {
    double wall = 1e9, cpu = 1e9;  // per frame, best round
};

// The reference and the frame, in alternating rounds.
void timeAlternately(const std::function<void()>& reference, const std::function<void()>& frame, Timing& ref,
                     Timing& measured) {
    auto round = [](const std::function<void()>& f, Timing& best) {
        const double w0 = wallSeconds(), c0 = processSeconds();
        for (int i = 0; i < kFramesPerRound; ++i) f();
        best.wall = std::min(best.wall, (wallSeconds() - w0) / kFramesPerRound);
        best.cpu = std::min(best.cpu, (processSeconds() - c0) / kFramesPerRound);
    };
    for (int r = 0; r < kRounds; ++r) {
        round(reference, ref);
        round(frame, measured);
    }
}

// One picture the window's size copied over it, presented, drawn.
class PlainCopy {
public:
    explicit PlainCopy(const tumbletop::testing::GlWindow& window) : window_(window) {
        picture_ =
            SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        if (picture_) {
            SDL_UpdateTexture(picture_, nullptr, pixels.data(), kWidth * 4);
            SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        }
    }
    ~PlainCopy() {
        if (picture_) SDL_DestroyTexture(picture_);
    }
    void operator()() const {
        SDL_RenderCopy(window_.renderer, picture_, nullptr, nullptr);
        SDL_RenderPresent(window_.renderer);
        window_.finish();
    }

private:
    const tumbletop::testing::GlWindow& window_;
    SDL_Texture* picture_ = nullptr;
};

// The menu is still: its frames are a whole repaint (entering it, or the language changed)
// or the window showing it again after it lost its picture (uncovered, resized). On the
// first launch it asks about privacy over a dimmed menu; the others answer it first.
enum class Play { MenuWhole, MenuShownAgain, FirstLaunchMenuWhole, PaintingDrag };

// Taps "agree" on the first launch's privacy question; false if the menu did not change.
bool answerPrivacyQuestion(engine::Engine& e) {
    const std::size_t before = engine::buildDrawList(e).commands.size();
    e.input().touchDown(0, {456, 255});
    e.frame(1.0 / 60.0);
    e.input().touchUp(0, {456, 255});
    for (int i = 0; i < 60; ++i) e.frame(1.0 / 60.0);
    return engine::buildDrawList(e).commands.size() != before;
}

void BM_GlFrame(benchmark::State& state, Play play) {
    setenv("LP_NUM_THREADS", "1", 0);
    tumbletop::testing::GlWindow window(kWidth, kHeight);
    if (!window.ok()) return state.SkipWithError(window.why().c_str());
    {
        auto e = bench::sceneEngine(kWidth, kHeight, play == Play::PaintingDrag ? "Game11_Paint" : "MainMenu");
        engine::sdl::DesktopBackend backend(*e, window.window, window.renderer);
        e->setBackend(&backend);
        for (int i = 0; i < 90; ++i) e->frame(1.0 / 60.0);  // caches warm, the scene under way
        if ((play == Play::MenuWhole || play == Play::MenuShownAgain) && !answerPrivacyQuestion(*e))
            return state.SkipWithError("the privacy question did not go");
        float angle = 0;
        if (play == Play::PaintingDrag) {
            if (!tumbletop::PaintCanvas::instance()) return state.SkipWithError("no canvas");
            e->input().touchDown(0, {640 + 250, 400});
            e->frame(1.0 / 60.0);
        }
        auto frame = [&] {
            if (play == Play::PaintingDrag) {
                // A finger going round the middle of the canvas: every frame paints.
                angle += 0.15f;
                e->input().touchMove(0, {640 + 250 * std::cos(angle), 400 + 250 * std::sin(angle)});
            } else if (play == Play::MenuWhole || play == Play::FirstLaunchMenuWhole) {
                backend.repaintNextFrame();
            } else {
                backend.showAgain();
            }
            e->frame(1.0 / 60.0);
            window.finish();
        };
        for (auto _ : state) frame();
        PlainCopy copy(window);
        Timing ref, measured;
        timeAlternately(copy, frame, ref, measured);
        e->setBackend(nullptr);
        state.SetLabel(window.name() + ", LP_NUM_THREADS=" + std::getenv("LP_NUM_THREADS"));
        bench::reportAgainstCopy(state, "frame_ms", measured.wall, ref.wall);
        state.counters["frame_cpu_ms"] = measured.cpu * 1e3;
    }
}
BENCHMARK_CAPTURE(BM_GlFrame, MenuWhole, Play::MenuWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GlFrame, MenuShownAgain, Play::MenuShownAgain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GlFrame, FirstLaunchMenuWhole, Play::FirstLaunchMenuWhole)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GlFrame, PaintingDrag, Play::PaintingDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
