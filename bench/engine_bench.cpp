// One frame of a busy scene: 2,000 objects, each with a per-frame component
// and a routine that is waiting. The frame loop's own cost, without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::ComponentOf<Spinner> {
public:
    float angle = 0;
    engine::Routine sleep() { co_await engine::wait::seconds(1e9); }

protected:
    void update() override { angle += engine().time().deltaTime(); }
};

void BM_FrameOf2000ObjectsWithUpdatesAndWaitingRoutines(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::EngineConfig config;
    config.seed = 1;
    config.echoLog = false;
    config.assetRoots = {std::filesystem::temp_directory_path()};  // no resource is loaded
    engine::Engine engine(config);
    for (int i = 0; i < objects; ++i) {
        auto& spinner = engine.createObject("Spinner " + std::to_string(i)).addComponent<Spinner>();
        spinner.startRoutine(spinner.sleep(), "sleep");
    }
    engine.frame(1.0 / 60.0);  // the starts happen here, not in the measured frames
    for (auto _ : state) engine.frame(1.0 / 60.0);
    if (engine.routines().count() != static_cast<std::size_t>(objects)) state.SkipWithError("routines were lost");
    state.counters["objects"] = objects;
}
BENCHMARK(BM_FrameOf2000ObjectsWithUpdatesAndWaitingRoutines)->Arg(2000)->Unit(benchmark::kNanosecond);

}  // namespace
