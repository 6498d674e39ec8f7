#include "airhockey/MatchObjects.h"

#include <algorithm>

#include "airhockey/AirHockeyMaterials.h"
#include "airhockey/GoalScript.h"
#include "airhockey/MainScript.h"
#include "airhockey/MalletCpuScript.h"
#include "airhockey/MalletPlayerScript.h"
#include "airhockey/MatchInterface.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"

namespace tumbletop {

namespace {

// Experience for each level from 2 up: five goals a match, ten for a win.
const std::vector<int> kLevelling = {10, 30, 60, 100, 150, 210, 280, 360, 450, 550};
constexpr float kMalletMass = 2;
constexpr float kMalletDrag = 60;
constexpr float kRailClearance = 0.005f;

void addControllers(engine::Engine& engine, engine::SceneObject& mallet, int number, engine::SceneObject& zone,
                    engine::SceneObject& target, engine::SceneObject& cpuTarget, AirHockeyTable& table) {
    // The zone is the playing half up to the rails, so a mallet centred 0.47
    // from the middle would push its rim into a rail and squeeze the puck
    // through it: the rim stops just short of the rail instead.
    float railLimit = MalletPlayerScript::kZoneLimit;
    if (auto* rim = mallet.getComponent<engine::CylinderCollider>())
        railLimit = std::min(railLimit, 0.5f - rim->radius - kRailClearance);
    auto& human = mallet.addComponent<MalletPlayerScript>();
    human.railLimit = railLimit;
    human.malletNumber = number;
    human.zone = zone;
    human.targetTr = target;
    human.cam = table.camera->getComponent<engine::Camera>();
    // The computer pushes with an impulse every physics step: a heavy, damped
    // body keeps it near 1.7 m/s in attack and 0.8 m/s in defence, which a
    // five-year-old can beat and which still scores.
    if (auto* body = mallet.getComponent<engine::Rigidbody>()) {
        body->mass = kMalletMass;
        body->drag = kMalletDrag;
    }
    auto& cpu = mallet.addComponent<MalletCpuScript>();
    cpu.railLimit = railLimit;
    cpu.malletNumber = number;
    cpu.zone = zone;
    cpu.puck = table.puck;
    cpu.puckTarget = cpuTarget;
    // One controller plays at a time; the match enables the right one.
    human.setEnabled(false);
    cpu.setEnabled(false);
    auto* sound = mallet.getComponent<engine::AudioSource>();
    if (!sound) sound = &mallet.addComponent<engine::AudioSource>();
    if (!sound->clip.valid()) sound->clip = engine.resources().loadClip("sounds/sfx/puck_mallet");
}

}  // namespace

void addMatchObjects(engine::Engine& engine, AirHockeyTable& table) {
    if (!table.camera || !table.puck || !table.player1 || !table.player2 || !table.zone1 || !table.zone2 ||
        !table.target1 || !table.target2 || !table.cpuTarget1 || !table.cpuTarget2 || !table.ui) {
        engine.log().error("Air hockey: the table lacks a camera, puck, mallet, zone, marker or interface; no match");
        return;
    }
    engine::SceneObject& controller = engine.createObject("MainScript");
    controller.addComponent<engine::AudioSource>();
    MainScript& match = controller.addComponent<MainScript>();
    match.cam = table.camera->getComponent<engine::Camera>();
    match.levelling = kLevelling;
    match.player1 = table.player1;
    match.player2 = table.player2;
    match.puck = table.puck;
    match.ui = table.ui;
    match.uiScore = table.uiScore;
    match.puckPhysicMat = puckPhysicMaterials();
    match.malletPhysicMat = malletPhysicMaterials();
    match.soundWin = engine.resources().loadClip("sounds/sfx/win");
    match.soundLose = engine.resources().loadClip("sounds/sfx/lose");

    addControllers(engine, *table.player1, 1, *table.zone1, *table.target1, *table.cpuTarget1, table);
    addControllers(engine, *table.player2, 2, *table.zone2, *table.target2, *table.cpuTarget2, table);

    for (engine::SceneObject* goal : {table.goal1, table.goal2})
        if (goal)
            if (auto* script = goal->getComponent<GoalScript>()) script->mainScript = match;

    buildMatchInterface(*table.ui, match);
}

}  // namespace tumbletop
