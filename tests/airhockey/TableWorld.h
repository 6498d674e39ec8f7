#pragma once
// The air-hockey table without the match: the puck, mallets, goals and score
// display, with a stand-in controller that writes down the goals it hears.
#include <vector>

#include "airhockey/AirHockeyScene.h"
#include "airhockey/GoalScript.h"
#include "airhockey/PuckScript.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

class GoalRecorder : public engine::ComponentOf<GoalRecorder> {
public:
    std::vector<int> goals;
    engine::Routine UpdateScore(int goalNumber) {
        goals.push_back(goalNumber);
        co_return;
    }
    static void describe(engine::TypeBuilder<GoalRecorder>& t) { t.op("UpdateScore", &GoalRecorder::UpdateScore); }
};

// Moves a kinematic mallet one step at a time along a straight line at a speed.
class MalletDriver : public engine::ComponentOf<MalletDriver> {
public:
    glm::vec3 velocity{0};  // world units per second
    int steps = 0;          // how many steps to drive; 0 = stand still

protected:
    void fixedUpdate() override {
        if (steps <= 0) return;
        --steps;
        auto* rb = getComponent<engine::Rigidbody>();
        rb->movePosition(rb->position() + velocity * engine().time().fixedDeltaTime());
    }
};

class TableWorld : public TestWorld {
public:
    TableWorld()
        : TestWorld({.registerScenes = [](engine::Engine& e) {
              e.scenes().add("Table", 30, [](engine::Engine& en) { buildAirHockeyTable(en); });
          }}) {
        load("Table");
        // As the match controller sets it when its scene starts.
        engine().system<engine::Physics3D>().bounceThreshold = 0.2f;
        recorder = &engine().createObject("Recorder").addComponent<GoalRecorder>();
        for (const char* goal : {"Table/Goal1", "Table/Goal2"})
            get<GoalScript>(goal)->mainScript = engine::Ref<engine::Component>(recorder);
        frame();  // every start has run
    }

    engine::SceneObject& puck() { return *find("Table/Puck"); }
    // Takes both mallets off the table, for shots that must not meet them.
    void clearMallets() {
        find("Table/Zone1/Player1")->setActive(false);
        find("Table/Zone2/Player2")->setActive(false);
    }
    engine::Rigidbody& puckBody() { return *get<engine::Rigidbody>("Table/Puck"); }
    PuckScript& puckScript() { return *get<PuckScript>("Table/Puck"); }
    // Puts the puck at a table point with a velocity.
    void shoot(glm::vec3 localAt, glm::vec3 velocity) {
        puck().transform().setLocalPosition({localAt.x, puck().transform().localPosition().y, localAt.z});
        puckBody().setVelocity(velocity);
    }
    int soundsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& s : sounds())
            if (s.clip == clip) ++n;
        return n;
    }

    GoalRecorder* recorder = nullptr;
};

}  // namespace tumbletop::testing
