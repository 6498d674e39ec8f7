// The painter reads the art catalogue as the window opens, on every start,
// before the first frame can be drawn: one read of the shipped catalogue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/art/ArtCatalogue.h"

namespace {

void BM_ArtCatalogueLoad(benchmark::State& state) {
    std::ifstream in(std::filesystem::path(TUMBLETOP_DEFAULT_ASSETS) / "art" / "catalogue.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    engine::art::ArtCatalogue catalogue;
    for (auto _ : state) benchmark::DoNotOptimize(catalogue.loadJson(json));
    if (catalogue.size() < 300) state.SkipWithError("the shipped catalogue did not load");
    state.counters["entries"] = static_cast<double>(catalogue.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ArtCatalogueLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
