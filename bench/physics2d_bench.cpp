/*
 * Builds a maze-like board of box colliders by hand, without the game's own scene, and times
 * engine frames on it. Each iteration first moves the joint's target, then runs a frame, so the
 * ball is kept in motion among the sides.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/ui/Canvas.h"

namespace {

// One fixed step of the hardest maze board: 26 x 15 cells with four sides
// each (walls and passages alike), and the ball on its spring.
void BM_Physics2DStepMazeBoard(benchmark::State& state) {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 720;
    config.seed = 1;
    config.echoLog = false;
    engine::Engine e(config);
    engine::SceneObject& canvas = engine::createCanvas(e, "Canvas");
    const float s = 38;
    for (int i = 0; i < 15; ++i) {
        for (int j = 0; j < 26; ++j) {
            engine::SceneObject& cell = e.createObject("cell", &canvas);
            // Rows run downwards from the top: cell (0, 0) sits at (-494, 266), the last at (456,
            // -266).
            cell.transform().setLocalPosition({(j - 13) * s, (7 - i) * s, 0});
            const glm::vec2 places[4] = {{0, s / 2}, {0, -s / 2}, {-s / 2, 0}, {s / 2, 0}};
            for (int k = 0; k < 4; ++k) {
                engine::SceneObject& side = e.createObject("side", &cell);
                side.transform().setLocalPosition(glm::vec3(places[k], 0));
                auto& box = side.addComponent<engine::BoxCollider2D>();
                // The first two sides lie flat, the others stand upright. At 48 long on a 38
                // pitch, each reaches 5 past its cell's corners.
                box.size = k < 2 ? glm::vec2(s + 10, 5) : glm::vec2(5, s + 10);
                // Parity makes two of each cell's four sides triggers, 780 of 1560.
                box.isTrigger = (i + j + k) % 2 == 0;
            }
        }
    }
    engine::SceneObject& ball = e.createObject("ball", &canvas);
    ball.transform().setLocalPosition({-13 * s + s / 2, 0, 0});
    ball.addComponent<engine::Rigidbody2D>().gravityScale = 0;
    ball.addComponent<engine::CircleCollider2D>().radius = 13.3f;
    auto& joint = ball.addComponent<engine::TargetJoint2D>();
    // One frame before the loop keeps first-frame work out of the timing.
    e.frame(0.02);
    float x = 0;
    for (auto _ : state) {
        joint.target = glm::vec2(canvas.transform().transformPoint({x, 0, 0}));
        // The target sweeps right by 3 a frame: 399, 402, then back to -400.
        x = x > 400 ? -400 : x + 3;
        e.frame(0.02);  // one fixed step
    }
}
BENCHMARK(BM_Physics2DStepMazeBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
