#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "hub/GameHelper.h"
#include "minigames/MinigameScenes.h"
#include "minigames/maze/Game9_Maze.h"

namespace {

// The hardest board on a 16:9 screen: 15 rows, 26 columns.
engine::EngineConfig hardMazeScreen() {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 720;
    config.seed = 3;
    config.echoLog = false;
    return config;
}

void loadMazeScene(engine::Engine& e) {
    e.loadScene("Game9_Maze");
    e.applyPendingSceneLoad();
}

// Entering the maze: the game's start generates the maze, builds the 390
// board cells with their 1560 sides, and places the markers and the ball.
// A frame of zero length runs the start and nothing of the physics.
void BM_MazeGenerateAndBuildBoard15x26(benchmark::State& state) {
    tumbletop::GameHelper::DIFICULTAD = 3;
    engine::Engine e(hardMazeScreen());
    tumbletop::registerMinigameScenes(e);
    for (auto _ : state) {
        state.PauseTiming();
        loadMazeScene(e);  // also unloads the previous board
        state.ResumeTiming();
        e.frame(0);
    }
    auto* game = e.findObjectOfType<tumbletop::Game9_Maze>();
    if (!game || game->width != 26 || game->height != 15) state.SkipWithError("not the 15 x 26 board");
}
BENCHMARK(BM_MazeGenerateAndBuildBoard15x26)->Unit(benchmark::kMicrosecond);

// The first physics step after that: Box2D bodies and fixtures for every side.
void BM_MazeFirstPhysicsStep15x26(benchmark::State& state) {
    tumbletop::GameHelper::DIFICULTAD = 3;
    engine::Engine e(hardMazeScreen());
    tumbletop::registerMinigameScenes(e);
    for (auto _ : state) {
        state.PauseTiming();
        loadMazeScene(e);
        e.frame(0);
        state.ResumeTiming();
        e.frame(0.02);
    }
}
BENCHMARK(BM_MazeFirstPhysicsStep15x26)->Unit(benchmark::kMicrosecond);

}  // namespace
