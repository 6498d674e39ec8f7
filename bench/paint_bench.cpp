// Painting at 1280x800: one brush segment of the largest brush, a fill of
// half the screen, the PNG of a whole coloured picture, and a software
// frame of the painting scene while a finger paints (only the changed
// region goes to the texture).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "engine/resources/Png.h"
#include "minigames/MinigameScenes.h"
#include "minigames/paint/LinePictures.h"
#include "minigames/paint/PaintCanvas.h"
#include "minigames/paint/PaintPalette.h"
#include "minigames/paint/PaintSurface.h"

namespace {

using tumbletop::paint::kPalette;
using tumbletop::paint::PaintSurface;

constexpr int kWidth = 1280, kHeight = 800;
// The largest brush on an 800-pixel-high screen (interface units of 720).
const float kLargestRadius = tumbletop::paint::kBrushRadii.back() * kHeight / 720.0f;

// A fast finger: 60 pixels a frame, round and round the middle of the canvas.
void BM_PaintStrokeSegmentLargestBrush(benchmark::State& state) {
    PaintSurface s(kWidth, kHeight);
    float angle = 0;
    glm::vec2 last(640 + 300, 400);
    int n = 0;
    for (auto _ : state) {
        if (n % 60 == 0) {  // a new stroke now and then, as a child lifts the finger
            s.endAction();
            s.beginAction();
        }
        angle += 0.2f;
        const glm::vec2 next(640 + 300 * std::cos(angle), 400 + 300 * std::sin(angle));
        s.stroke(last, next, kLargestRadius, kPalette[static_cast<std::size_t>(n++ % 16)].pixel());
        last = next;
    }
    s.endAction();
}
BENCHMARK(BM_PaintStrokeSegmentLargestBrush)->Unit(benchmark::kMicrosecond);

// The left half of the screen, walled off by a line down the middle.
void BM_PaintFloodFillHalfScreen(benchmark::State& state) {
    PaintSurface s(kWidth, kHeight);
    auto lines = std::make_shared<engine::Raster>(kWidth, kHeight, engine::Raster::Mask{tumbletop::paint::kInk});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 638; x < 642; ++x) lines->coverageRow(y)[x] = 255;
    s.setLineArt(lines);
    int n = 0;
    for (auto _ : state) s.fill({100, 100}, kPalette[static_cast<std::size_t>(n++ % 2)].pixel());
    if (s.paintLayer()->at(900, 100) != tumbletop::paint::kPaper) state.SkipWithError("the fill crossed the line");
}
BENCHMARK(BM_PaintFloodFillHalfScreen)->Unit(benchmark::kMillisecond);

// A coloured cat, every region filled with its own colour, then strokes over it.
void BM_PaintPngEncodeFullCanvas(benchmark::State& state) {
    PaintSurface s(kWidth, kHeight);
    s.setLineArt(tumbletop::paint::rasteriseLines(tumbletop::paint::colouringBook().front(), kWidth, kHeight));
    int colour = 0;
    for (int y = 2; y < kHeight; y += 24)
        for (int x = 2; x < kWidth; x += 24)
            if (s.paintLayer()->at(x, y) == tumbletop::paint::kPaper && !s.isWall(x, y))
                s.fill({x, y}, kPalette[static_cast<std::size_t>(colour++ % 16)].pixel());
    for (int i = 0; i < 20; ++i)
        s.stroke({60.0f * i, 80}, {60.0f * i + 200, 700}, 12, kPalette[static_cast<std::size_t>(i % 16)].pixel());
    const engine::RgbaImage image = s.capture();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = engine::encodePng(image).size();
    state.counters["kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PaintPngEncodeFullCanvas)->Unit(benchmark::kMillisecond);

// The whole frame: input, the game's update (a brush segment), the draw
// list and the software renderer, with a finger moving every frame.
void BM_PaintSceneFrameWhileAFingerPaints(benchmark::State& state) {
    engine::EngineConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.seed = 5;
    config.echoLog = false;
    engine::Engine e(config);
    tumbletop::registerMinigameScenes(e);
    e.loadScene("Game11_Paint");
    e.applyPendingSceneLoad();
    e.frame(0);
    tumbletop::PaintCanvas* canvas = tumbletop::PaintCanvas::instance();
    if (!canvas) {
        state.SkipWithError("no canvas");
        return;
    }
    canvas->setBrushSize(2);
    engine::sdl::OffscreenRenderer offscreen(e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    float angle = 0;
    e.input().touchDown(0, {640 + 250, 400});
    e.frame(1.0 / 60.0);
    const long long uploadedBefore = offscreen.painter()->uploadedRasterPixels();
    for (auto _ : state) {
        angle += 0.15f;
        e.input().touchMove(0, {640 + 250 * std::cos(angle), 400 + 250 * std::sin(angle)});
        e.frame(1.0 / 60.0);
        offscreen.render();
    }
    e.input().touchUp(0, {640, 400});
    e.frame(1.0 / 60.0);
    state.counters["uploadedPixelsPerFrame"] =
        benchmark::Counter(static_cast<double>(offscreen.painter()->uploadedRasterPixels() - uploadedBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintSceneFrameWhileAFingerPaints)->Unit(benchmark::kMillisecond);

}  // namespace
