#pragma once
// A headless air-hockey table for the match tests: the scene loaded as the
// menu opens it, with helpers that start a match, score goals through the
// real goal triggers, and put fingers on the table at world points.
#include <gtest/gtest.h>

#include <string>

#include "airhockey/MainScript.h"
#include "airhockey/MalletCpuScript.h"
#include "airhockey/MalletPlayerScript.h"
#include "app/GameRegistry.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "hub/ClassState.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

class MatchWorld : public TestWorld {
public:
    explicit MatchWorld(std::filesystem::path data = {}, std::uint64_t seed = 7, glm::ivec2 screen = {1280, 800})
        : TestWorld(options(std::move(data), seed, screen)) {
        load("Game3_AirHockey");
        advance(0.1);  // the controller's start: preset, attract mode
    }

    MainScript& match() {
        auto* m = get<MainScript>("MainScript");
        EXPECT_NE(m, nullptr);
        return *m;
    }
    engine::SceneObject& puck() { return *find("Table/Puck"); }
    engine::Rigidbody& puckBody() { return *puck().getComponent<engine::Rigidbody>(); }
    engine::SceneObject& mallet(int n) { return *find(n == 1 ? "Table/Zone1/Player1" : "Table/Zone2/Player2"); }
    engine::SceneObject& zone(int n) { return *find(n == 1 ? "Table/Zone1" : "Table/Zone2"); }
    MalletPlayerScript& human(int n) { return *mallet(n).getComponent<MalletPlayerScript>(); }
    MalletCpuScript& cpu(int n) { return *mallet(n).getComponent<MalletCpuScript>(); }
    // A mallet's place in its own half (x across, z from its goal (-0.5) to the centre line (0.5)).
    glm::vec3 inZone(int n) { return mallet(n).transform().localPosition(); }

    // Presses a start-screen button and waits out the 2 s serve.
    void startMatch(const char* mode) {
        click(std::string("UI/UI_StartScreen/Button") + mode);
        advance(2.2);
    }
    // Drops the puck into goal 1 (player 1's: a point for player 2) or goal 2
    // and runs until the goal is counted.
    void puckInto(int goal) {
        engine::SceneObject* g = find(goal == 1 ? "Table/Goal1" : "Table/Goal2");
        ASSERT_NE(g, nullptr);
        puck().transform().setPosition(g->transform().position());
        frames(6);
    }
    // The screen pixel over a point of a zone (its local coordinates).
    glm::vec2 screenAt(int zoneNumber, glm::vec3 local) {
        glm::vec3 world = zone(zoneNumber).transform().transformPoint(local);
        glm::vec3 s = engine::Camera::main(engine())->worldToScreenPoint(world);
        return {s.x, s.y};
    }

private:
    static TestWorldOptions options(std::filesystem::path data, std::uint64_t seed, glm::ivec2 screen) {
        static const bool registered = (registerProcessReset(resetHubClassState), true);
        (void)registered;
        return {.screen = screen, .seed = seed, .registerScenes = registerAllScenes, .dataDir = std::move(data)};
    }
};

}  // namespace tumbletop::testing
