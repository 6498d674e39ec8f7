// One headless frame against the number of objects in the scene: 400, 1,600
// and 6,400. Each step is four times the objects, so a frame that costs in
// proportion to them takes four times as long; a step that walks every object
// for every object shows as sixteen. The slope is reported as the exponent
// ("slope" = log(time ratio) / log(object ratio)) between the first and the
// last size, measured in the same run: 1 is linear, 2 is quadratic.
//
// The scene is a mix of what the games build: world sprites that move every
// frame and wait in a routine, and an interface canvas of panels holding
// pictures. A frame is the frame loop's own (update phases, routines,
// whether the next frame is needed) plus the draw list a window paints from.
// Each frame also takes away the oldest sixty-fourth of the sprites and adds as
// many new ones, as a game spawning and clearing pieces does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <filesystem>

#include "bench/WindowBench.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

class Drifter : public engine::ComponentOf<Drifter> {
public:
    engine::Routine rest() {
        for (;;) co_await engine::wait::seconds(1e6);
    }

protected:
    void update() override {
        glm::vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x, p.y + engine().time().deltaTime() * 0.01f, p.z});
    }
};

engine::SceneObject& addSprite(engine::Engine& e, int i) {
    engine::SceneObject& o = e.createObject("Sprite " + std::to_string(i));
    o.transform().setPosition({static_cast<float>(i % 40) * 0.2f - 4, static_cast<float>(i / 40 % 100) * 0.05f - 3, 0});
    o.addComponent<engine::SpriteRenderer>().size = {0.2f, 0.2f};
    auto& d = o.addComponent<Drifter>();
    d.startRoutine(d.rest(), "rest");
    return o;
}

std::unique_ptr<engine::Engine> sceneWith(int objects) {
    engine::EngineConfig config;
    config.seed = 1;
    config.echoLog = false;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.assetRoots = {std::filesystem::temp_directory_path()};  // no resource is loaded
    auto e = std::make_unique<engine::Engine>(config);
    engine::SceneObject& cameraObject = e->createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<engine::Camera>().orthographic = true;
    cameraObject.transform().setPosition({0, 0, -10});

    // Half the objects in the world, half in the interface (panels of eight pictures).
    const int world = objects / 2;
    for (int i = 0; i < world; ++i) addSprite(*e, i);
    engine::SceneObject& canvas = engine::createCanvas(*e, "Canvas");
    engine::SceneObject* panel = nullptr;
    for (int i = 0; i < objects - world; ++i) {
        if (i % 9 == 0) {
            panel = &engine::createElement(canvas, "Panel", {120, 120}, {static_cast<float>(i % 90) * 12, 0});
            panel->addComponent<engine::Image>();
            continue;
        }
        engine::SceneObject& picture = engine::createElement(*panel, "Picture", {12, 12}, {static_cast<float>(i % 9) * 13, 0});
        picture.addComponent<engine::Image>();
    }
    return e;
}

struct Frame {
    std::unique_ptr<engine::Engine> engine;
    engine::HeadlessBackend backend;
    std::deque<engine::Ref<engine::SceneObject>> sprites;
    int made = 0;
    explicit Frame(int objects) : engine(sceneWith(objects)) {
        for (engine::SceneObject* root : engine->roots())
            if (root->getComponent<Drifter>()) sprites.emplace_back(*root);
        made = static_cast<int>(sprites.size());
        run();  // the starts happen here
    }
    std::size_t run() {
        for (std::size_t i = 0, n = sprites.size() / 64; i < n; ++i) {
            if (engine::SceneObject* o = sprites.front().get()) engine->destroy(*o);
            sprites.pop_front();
            sprites.emplace_back(addSprite(*engine, made++));
        }
        backend.runFrame(*engine);
        return engine::buildDrawList(*engine).commands.size();
    }
};

void BM_FrameByObjectCount(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)));
    std::size_t commands = 0;
    for (auto _ : state) benchmark::DoNotOptimize(commands = frame.run());
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_FrameByObjectCount)->Arg(400)->Arg(1600)->Arg(5000)->Arg(6400)->Unit(benchmark::kMicrosecond);

// The exponent between the smallest and the largest scene, each frame timed
// in the same run in this thread's CPU time (best of several rounds), so that
// a busy machine's waits for a core fall out.
void BM_FrameObjectCountSlope(benchmark::State& state) {
    const int small = 400, large = 6400;
    Frame a(small), b(large);
    auto best = [](Frame& f, int frames) {
        double bestSeconds = 1e9;
        for (int round = 0; round < 5; ++round) {
            const double t0 = bench::threadSeconds();
            for (int i = 0; i < frames; ++i) benchmark::DoNotOptimize(f.run());
            bestSeconds = std::min(bestSeconds, (bench::threadSeconds() - t0) / frames);
        }
        return bestSeconds;
    };
    double slope = 0, ms = 0;
    for (auto _ : state) {
        const double ta = best(a, 64), tb = best(b, 4);
        slope = std::log(tb / ta) / std::log(static_cast<double>(large) / small);
        ms = tb * 1e3;
    }
    state.counters["slope"] = slope;
    state.counters["ms at 6400"] = ms;
}
BENCHMARK(BM_FrameObjectCountSlope)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
