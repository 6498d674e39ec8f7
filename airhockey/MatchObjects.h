#pragma once
// The seam between the table and the match: the table builder makes the
// objects below and hands them to addMatchObjects, which adds the match
// controller, the mallet controllers and the match's interface and wires
// every reference (each goal's mainScript included).
namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumbletop {

struct AirHockeyTable {
    engine::SceneObject* cameraRig = nullptr;  // the camera's parent at the origin; views are local to it
    engine::SceneObject* camera = nullptr;     // "Main Camera", perspective
    engine::SceneObject* table = nullptr;      // parent of the puck; z runs from player 1's end to player 2's
    engine::SceneObject* surface = nullptr;    // layer 8: what the fingers' rays hit
    engine::SceneObject* puck = nullptr;       // tag "Puck": Rigidbody, CylinderCollider, AudioSource, PuckScript
    engine::SceneObject* goal1 = nullptr;      // player 1's goal (near end): trigger, GoalScript 1, AudioSource
    engine::SceneObject* goal2 = nullptr;      // player 2's goal (far end)
    engine::SceneObject* zone1 = nullptr;      // each half: local -0.5..0.5 on x and z, z = +0.5 the centre line
    engine::SceneObject* zone2 = nullptr;
    engine::SceneObject* player1 = nullptr;  // tag "Mallet", red, under zone1: Rigidbody, CylinderCollider, AudioSource
    engine::SceneObject* player2 = nullptr;  // tag "Mallet", blue, under zone2
    engine::SceneObject* target1 = nullptr;  // invisible finger markers under the zones
    engine::SceneObject* target2 = nullptr;
    engine::SceneObject* cpuTarget1 = nullptr;  // computer aim markers under the zones, with a MeshRenderer
    engine::SceneObject* cpuTarget2 = nullptr;
    engine::SceneObject* ui = nullptr;       // the interface canvas "UI"
    engine::SceneObject* uiScore = nullptr;  // "UI_Score" with UiScoreScript
};

void addMatchObjects(engine::Engine& engine, AirHockeyTable& table);

}  // namespace tumbletop
