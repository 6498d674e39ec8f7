#pragma once
// The puck: keeps under its speed limit, is placed for each serve, freezes
// during a pause, and clacks when it hits anything but a mallet (mallets
// sound themselves).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics3d/Rigidbody.h"

namespace tumbletop {

class PuckScript : public engine::ComponentOf<PuckScript> {
public:
    float maxVelocity = 10;  // units per second
    float sqrMaxVelocity = 100;
    bool canMove = true;  // the speed limit is enforced
    engine::Ref<engine::Rigidbody> myRb;
    glm::vec3 curVelocity{0};
    glm::vec3 pausedVelocity{0};
    glm::vec3 pausedAngularVelocity{0};
    bool gamePause = false;

    void SetMaxVelocity(float maxVelocityValue);
    // Side 0 = centre, 1 = player 1's half, 2 = player 2's half.
    engine::Routine Place(int serviceSide);
    void OnPauseGame();
    void OnResumeGame();

    static void describe(engine::TypeBuilder<PuckScript>& t);

protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Contact3D& contact) override;
};

}  // namespace tumbletop
