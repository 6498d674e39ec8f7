/*
 * Governs the puck's rigid body through a match: caps its speed in each physics step, sets it down
 * for a serve, and stops and restarts it around a pause. The body reference fetched in awake and
 * start is shared by all of this, and the work on the body is skipped when there is none.
 * gamePause links the parts: it suspends the clamp and holds back a serve that has not begun.
 * Pausing stores the velocities that resuming gives back, so the two calls belong in pairs.
 */
#include "airhockey/PuckScript.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"

namespace tumbletop {

namespace {
// Given to the body to lift its speed cap.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();
}  // namespace

void PuckScript::awake() {
    myRb = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

void PuckScript::start() {
    myRb = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
    // The clamp compares squares, so this must follow any change of maxVelocity: 10 gives 100.
    sqrMaxVelocity = maxVelocity * maxVelocity;
}

void PuckScript::SetMaxVelocity(float maxVelocityValue) {
    // NaN, infinite and negative values leave the former limit in force. Zero is accepted and
    // brings the puck to a halt.
    if (!std::isfinite(maxVelocityValue) || maxVelocityValue < 0) {
        engine().log().warning("PuckScript: speed limit " + std::to_string(maxVelocityValue) + " ignored");
        return;
    }
    maxVelocity = maxVelocityValue;
    sqrMaxVelocity = maxVelocity * maxVelocity;
}

void PuckScript::fixedUpdate() {
    engine::Rigidbody* rb = myRb.get();
    if (!rb) return;
    // The body holds the limit inside the step too, after its contacts: the
    // clamp below alone would let a hard hit carry the puck faster for a step.
    rb->maxLinearVelocity = canMove ? maxVelocity : kNoLimit;
    if (!canMove || gamePause) return;
    curVelocity = rb->velocity();
    const float sqrSpeed = glm::dot(curVelocity, curVelocity);
    // Scales the velocity to the limit and keeps its direction: with a limit of 4, (3, 0, 4) has
    // 25 > 16 and becomes (2.4, 0, 3.2). The strict comparison also keeps a resting puck away from
    // the division by zero.
    if (sqrSpeed > sqrMaxVelocity && !rb->isKinematic) rb->setVelocity(curVelocity / std::sqrt(sqrSpeed) * maxVelocity);
}

engine::Routine PuckScript::Place(int serviceSide) {
    while (gamePause) co_await engine::wait::nextFrame();
    engine::Rigidbody* rb = myRb.get();
    // Kinematic for one frame, so that physics does not push the puck while it is being set down.
    if (rb) rb->isKinematic = true;
    transform().setLocalEulerAngles(glm::vec3(0));
    glm::vec3 p = transform().localPosition();
    // Any other side leaves the puck where it is but still stops it. Height is kept in every case.
    if (serviceSide == 0 || serviceSide == 1 || serviceSide == 2) {
        p.z = serviceSide == 2 ? 0.6f : serviceSide == 1 ? -0.6f : 0.0f;
        p.x = 0;
        transform().setLocalPosition(p);
    }
    co_await engine::wait::nextFrame();
    // Fetched again because the body may have gone during the wait.
    if ((rb = myRb.get())) {
        rb->isKinematic = false;
        rb->setVelocity(glm::vec3(0));
        rb->setAngularVelocity(glm::vec3(0));
    }
}

void PuckScript::onDisable() {
    // The cap is stored on the body and would otherwise outlast this script's control of it.
    if (engine::Rigidbody* rb = myRb.get()) rb->maxLinearVelocity = kNoLimit;
}

void PuckScript::OnPauseGame() {
    engine::Rigidbody* rb = myRb.get();
    if (rb) {
        // Motion is saved before the body turns kinematic, while it is still the real motion of
        // play.
        pausedVelocity = rb->velocity();
        pausedAngularVelocity = rb->angularVelocity();
        rb->isKinematic = true;
    }
    gamePause = true;
    if (auto* c = getComponent<engine::Collider>()) c->setEnabled(false);
}

void PuckScript::OnResumeGame() {
    gamePause = false;
    engine::Rigidbody* rb = myRb.get();
    if (rb) rb->isKinematic = false;
    if (auto* c = getComponent<engine::Collider>()) c->setEnabled(true);
    // Velocities go back last, once the body is dynamic again and its collider is on.
    if (rb) {
        rb->setVelocity(pausedVelocity);
        rb->setAngularVelocity(pausedAngularVelocity);
    }
}

void PuckScript::onCollisionEnter(const engine::Contact3D& contact) {
    if (contact.other->tag() == "Mallet" || !object().activeInHierarchy()) return;
    if (auto* audio = getComponent<engine::AudioSource>()) audio->play();
}

void PuckScript::describe(engine::TypeBuilder<PuckScript>& t) {
    t.op("SetMaxVelocity", &PuckScript::SetMaxVelocity);
    t.op("Place", &PuckScript::Place);
    t.op("OnPauseGame", &PuckScript::OnPauseGame);
    t.op("OnResumeGame", &PuckScript::OnResumeGame);
    t.field("maxVelocity", &PuckScript::maxVelocity);
    t.field("canMove", &PuckScript::canMove);
    t.field("gamePause", &PuckScript::gamePause);
    t.property("position", [](const PuckScript& p) { return p.transform().position(); });
    // Without a body, velocity and speed read as zero.
    t.property("velocity", [](const PuckScript& p) {
        const engine::Rigidbody* rb = p.myRb.get();
        return rb ? rb->velocity() : glm::vec3(0);
    });
    t.property("speed", [](const PuckScript& p) {
        const engine::Rigidbody* rb = p.myRb.get();
        return rb ? glm::length(rb->velocity()) : 0.0f;
    });
}

}  // namespace tumbletop
