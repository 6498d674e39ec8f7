#pragma once
// A person's mallet. A finger (or the pointer, where there is no multi-touch)
// places the target marker on the table; every physics step the kinematic
// mallet is moved to the marker, kept inside its own half, so it pushes the
// puck with its own speed. In "2P" a finger steers only the mallet of the
// half it touches, so two fingers steer both mallets at once.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics3d/Physics3D.h"

namespace engine {
class Camera;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace tumbletop {

class MalletPlayerScript : public engine::ComponentOf<MalletPlayerScript> {
public:
    static constexpr const char* kNoMultiTouchWarning =
        "Your device is not compatible with this game mode ! You need to run it on a multi-touch enabled device.";
    // How far from its zone's centre the mallet may go (its zone spans -0.5..0.5).
    static constexpr float kZoneLimit = 0.47f;

    // Scene content.
    int malletNumber = 1;  // 1 near player, 2 far player
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::SceneObject> targetTr;  // the marker, a child of zone
    engine::Ref<engine::SceneObject> zone;      // this player's half of the table
    // How far toward the side rails and its own end the mallet may go; the
    // table sets it so the mallet's rim stops at the rail (toward the centre
    // line the limit stays kZoneLimit).
    float railLimit = kZoneLimit;
    engine::LayerMask layerMask = engine::layerBit(8);

    // Set by the match controller.
    std::string gameMode = "1P";
    bool smoothedMoves = true;
    int targetSpeed = 20;
    bool canMove = true;

    // State.
    glm::vec3 spawnPosition{0, 0, -0.25f};
    engine::Ref<engine::Rigidbody> myRb;
    engine::RaycastHit hit;
    glm::vec3 hitPosRelativeToZoneSpace{0};
    glm::vec3 constrainedTargetPosToWorldSpace{0};
    bool multiTouchWarningWasShown = false;
    bool gamePause = false;
    float serviceDelay = 0;
    float serviceDelayMax = 2;

    engine::Routine Place();
    // The marker's place in the zone (where the mallet is headed).
    glm::vec3 target() const;
    void OnPauseGame() { gamePause = true; }
    void OnResumeGame() { gamePause = false; }

    static void describe(engine::TypeBuilder<MalletPlayerScript>& t);

protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Contact3D& contact) override;

private:
    void followTouches();
    void followPointer();
    // Aims the marker at a table point hit by a ray; false when the point is
    // on the other player's half in "2P".
    bool aimAt(const glm::vec3& worldPoint, float smoothing);
};

}  // namespace tumbletop
