/*
 * Times repeated Generate() calls on one maze; the random generator is seeded once, so its
 * sequence runs on from maze to maze.
 */
#include "minigames/maze/Maze.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The hardest board: 15 rows on a 16:9 screen.
void BM_GenerateMaze15x26(benchmark::State& state) {
    std::mt19937 engine(12345);
    // hi is exclusive: lo 0 and hi 4 draw 0 to 3.
    Maze maze({26, 15}, [&engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(engine); });
    for (auto _ : state) {
        maze.Generate();
        benchmark::DoNotOptimize(maze.GetCell({0, 0}));
    }
}
BENCHMARK(BM_GenerateMaze15x26)->Unit(benchmark::kMicrosecond);

}  // namespace
