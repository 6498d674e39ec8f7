#pragma once
// The computer's mallet: a dynamic body steered by impulses. Every 16th
// frame it decides between attacking the puck (on its own half) and guarding
// its goal; every physics step it pushes itself toward that target. After
// each hit it falls back to defence. A marker on the table shows its aim.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tumbletop {

class MalletCpuScript : public engine::ComponentOf<MalletCpuScript> {
public:
    static constexpr float kZoneLimit = 0.47f;

    // Scene content.
    int malletNumber = 1;  // 1 near end (puck z <= 0), 2 far end (puck z >= 0)
    engine::Ref<engine::SceneObject> puck;
    engine::Ref<engine::SceneObject> puckTarget;  // the aim marker, a child of zone
    engine::Ref<engine::SceneObject> zone;        // this mallet's half of the table
    // How far toward the side rails and its own end the mallet may go; the
    // table sets it so the mallet's rim stops at the rail (toward the centre
    // line the limit stays kZoneLimit).
    float railLimit = kZoneLimit;
    float speed = 4;       // impulse size
    int actionDelay = 15;  // frames between two decisions, minus one
    float attackStepBack = 0.02f;
    engine::ForceMode forceModeType = engine::ForceMode::Impulse;

    // Set by the match controller.
    bool canMove = true;

    // State.
    engine::Ref<engine::Rigidbody> myRb;
    int actionDelayCount = 0;
    bool puckIsInZone = false;
    std::string actionState;  // "attack", "defense" or empty
    glm::vec3 spawnPosition{0, 0, -0.25f};
    glm::vec3 defensePosition{0, 0, -0.4f};
    glm::vec3 direction{0};
    float distance = 0;
    bool gamePause = false;
    float serviceDelayCount = 0;
    float serviceDelayCountMax = 2;

    engine::Routine Place();
    // The marker's place in the zone (where the mallet is headed).
    glm::vec3 target() const;
    void PerformAction();
    void OnPauseGame();
    void OnResumeGame();

    static void describe(engine::TypeBuilder<MalletCpuScript>& t);

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Contact3D& contact) override;
    void onCollisionExit(const engine::Contact3D& contact) override;

private:
    void defend();
    void attack();
    void showAim(bool visible);
    glm::vec3 puckLocalPosition() const;  // in the puck's parent (the table)
};

}  // namespace tumbletop
