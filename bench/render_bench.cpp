// One software-rendered frame of the widget gallery at 1280x800: the scene
// turned into a draw list and painted by SDL's software renderer, as the
// screenshots are made. Text and pictures come from the caches after the first frame.
#include <benchmark/benchmark.h>

#include "app/gallery/WidgetGallery.h"
#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "engine/render/SceneDraw.h"

namespace {

std::unique_ptr<engine::Engine> gallery() {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.seed = 7;
    config.echoLog = false;
    auto e = std::make_unique<engine::Engine>(config);
    tumbletop::registerWidgetGallery(*e);
    e->loadScene("WidgetGallery");
    e->applyPendingSceneLoad();
    for (int i = 0; i < 60; ++i) e->frame(1.0 / 60.0);  // confetti in the air, tweens under way
    return e;
}

// The whole frame: the scene moves on (slider, tweens, confetti), then is drawn.
void BM_GalleryFrameSoftwareRendered(benchmark::State& state) {
    auto e = gallery();
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    for (auto _ : state) {
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
    state.counters["commands"] = static_cast<double>(engine::buildDrawList(*e).commands.size());
    state.counters["texts rendered"] = static_cast<double>(offscreen.painter()->texts().renderCount());
}
BENCHMARK(BM_GalleryFrameSoftwareRendered)->Unit(benchmark::kMillisecond);

// The draw list alone: the backend-free half of every frame.
void BM_GalleryDrawList(benchmark::State& state) {
    auto e = gallery();
    for (auto _ : state) benchmark::DoNotOptimize(engine::buildDrawList(*e));
}
BENCHMARK(BM_GalleryDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
