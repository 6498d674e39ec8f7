// The air-hockey table: one physics step with the puck and both mallets
// moving, and one whole frame drawn in software at 1280x800 as the
// screenshots are made.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "airhockey/AirHockeyScene.h"
#include "engine/backend/sdl/Offscreen.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"

namespace {

std::unique_ptr<engine::Engine> tableEngine(tumbletop::AirHockeyTable& table) {
    engine::EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 800;
    config.seed = 3;
    config.echoLog = false;
    auto e = std::make_unique<engine::Engine>(config);
    e->scenes().add("Table", 1, [&table](engine::Engine& en) { table = tumbletop::buildAirHockeyTable(en); });
    e->loadScene("Table");
    e->applyPendingSceneLoad();
    e->system<engine::Physics3D>().bounceThreshold = 0.2f;
    e->frame(0);
    return e;
}

// Both mallets sweep across their halves while the puck bounces round.
void moveMallets(tumbletop::AirHockeyTable& table, int step) {
    const float t = static_cast<float>(step) * 0.02f;
    for (int n : {1, 2}) {
        engine::SceneObject* zone = n == 1 ? table.zone1 : table.zone2;
        engine::SceneObject* mallet = n == 1 ? table.player1 : table.player2;
        const glm::vec3 local(0.4f * std::sin(t * 3 + static_cast<float>(n)), 0.017f, -0.25f + 0.2f * std::cos(t * 2));
        mallet->getComponent<engine::Rigidbody>()->movePosition(zone->transform().transformPoint(local));
    }
}

void BM_AirHockeyPhysicsStep(benchmark::State& state) {
    tumbletop::AirHockeyTable table;
    auto e = tableEngine(table);
    auto& physics = e->system<engine::Physics3D>();
    auto* puck = table.puck->getComponent<engine::Rigidbody>();
    puck->setVelocity({2.5f, 0, 3});
    int step = 0;
    for (auto _ : state) {
        moveMallets(table, step++);
        // Keep it lively: a puck that slows is hit again.
        if (glm::length(puck->velocity()) < 1) puck->setVelocity({-2, 0, 3});
        physics.fixedStep(0.02f);
    }
    if (glm::length(puck->velocity()) == 0) state.SkipWithError("the puck stopped");
}
BENCHMARK(BM_AirHockeyPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_AirHockeyFrameSoftwareRendered(benchmark::State& state) {
    tumbletop::AirHockeyTable table;
    auto e = tableEngine(table);
    engine::sdl::OffscreenRenderer offscreen(*e);
    if (!offscreen.render()) state.SkipWithError("no software renderer");
    table.puck->getComponent<engine::Rigidbody>()->setVelocity({2.5f, 0, 3});
    int step = 0;
    for (int i = 0; i < 30; ++i) {  // digits in the caches
        moveMallets(table, step++);
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
    for (auto _ : state) {
        moveMallets(table, step++);
        e->frame(1.0 / 60.0);
        offscreen.render();
    }
}
BENCHMARK(BM_AirHockeyFrameSoftwareRendered)->Unit(benchmark::kMillisecond);

}  // namespace
