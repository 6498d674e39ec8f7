#include "airhockey/MalletPlayerScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"

namespace tumbletop {

namespace {
// The finger's ray reaches this far from the camera.
constexpr float kRayLength = 10;
}  // namespace

void MalletPlayerScript::awake() {
    myRb = getComponent<engine::Rigidbody>();
}

void MalletPlayerScript::start() {
    myRb = getComponent<engine::Rigidbody>();
    if (myRb) myRb->isKinematic = true;
    canMove = false;
    // The serving spot keeps the mallet at the height the table gave it, so
    // a serve never sinks it into the table.
    spawnPosition = {0, transform().localPosition().y, -0.25f};
    if (!zone || !targetTr)
        engine().log().error("MalletPlayerScript " + name() + ": no zone or target marker; the mallet stays put");
}

void MalletPlayerScript::followTouches() {
    engine::Camera* main = engine::Camera::main(engine());
    if (!main) return;
    engine::Physics3D& physics = engine().system<engine::Physics3D>();
    // Every finger on this mallet's half counts; the last one in the list wins.
    for (const engine::Touch& touch : engine().input().touches()) {
        engine::RaycastHit h;
        if (!physics.raycast(*main, touch.position, kRayLength, layerMask, &h)) continue;
        if (aimAt(h.point, engine().time().fixedDeltaTime() * static_cast<float>(targetSpeed))) hit = h;
    }
}

void MalletPlayerScript::followPointer() {
    if (gameMode == "2P" && !multiTouchWarningWasShown) {
        engine().log().warning(kNoMultiTouchWarning);
        multiTouchWarningWasShown = true;
    }
    if (!cam) return;
    engine::RaycastHit h;
    if (!engine().system<engine::Physics3D>().raycast(*cam, engine().input().mousePosition(), kRayLength, layerMask,
                                                      &h))
        return;
    if (aimAt(h.point, engine().time().fixedDeltaTime() * static_cast<float>(targetSpeed))) hit = h;
}

bool MalletPlayerScript::aimAt(const glm::vec3& worldPoint, float smoothing) {
    hitPosRelativeToZoneSpace = zone->transform().inverseTransformPoint(worldPoint);
    if (gameMode == "2P" && hitPosRelativeToZoneSpace.z >= 0.5f) return false;
    engine::Transform& marker = targetTr->transform();
    const glm::vec3 target(hitPosRelativeToZoneSpace.x, marker.localPosition().y, hitPosRelativeToZoneSpace.z);
    if (smoothedMoves)
        marker.setLocalPosition(glm::mix(transform().localPosition(), target, std::min(smoothing, 1.0f)));
    else
        marker.setLocalPosition(target);
    return true;
}

// The marker is aimed in the physics step itself, just before the mallet
// moves: a finger seen in a frame moves the mallet in that frame's step, or
// in the next frame's when this one has none (at 60 frames a second, one
// frame in six has no 0.02 s step).
void MalletPlayerScript::fixedUpdate() {
    if (!canMove || gamePause || !zone || !targetTr || !myRb) return;
    if (engine().input().multiTouchEnabled())
        followTouches();
    else
        followPointer();
    if (gameMode == "2P" && targetTr->transform().localPosition().z > 0.5f) return;
    glm::vec3 local = zone->transform().inverseTransformPoint(targetTr->transform().position());
    local.x = std::clamp(local.x, -railLimit, railLimit);
    local.z = std::clamp(local.z, -railLimit, kZoneLimit);
    constrainedTargetPosToWorldSpace = zone->transform().transformPoint(local);
    myRb->movePosition(constrainedTargetPosToWorldSpace);
}

engine::Routine MalletPlayerScript::Place() {
    while (gamePause) co_await engine::wait::nextFrame();
    serviceDelay = 0;
    multiTouchWarningWasShown = false;
    canMove = false;
    if (myRb) myRb->isKinematic = true;
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    if (targetTr) targetTr->transform().setLocalPosition(spawnPosition);
    transform().setLocalPosition(spawnPosition);
    co_await engine::wait::nextFrame();
    while (true) {
        if (serviceDelay >= serviceDelayMax) {
            serviceDelay = 0;
            canMove = true;
            co_return;
        }
        if (!gamePause) serviceDelay += engine().time().deltaTime();
        co_await engine::wait::nextFrame();
    }
}

void MalletPlayerScript::onDisable() {
    canMove = false;
    stopAllRoutines();
}

void MalletPlayerScript::onCollisionEnter(const engine::Contact3D& contact) {
    if (contact.other && contact.other->tag() == "Puck")
        if (auto* sound = getComponent<engine::AudioSource>()) sound->play();
}

glm::vec3 MalletPlayerScript::target() const {
    return targetTr ? targetTr->transform().localPosition() : glm::vec3(0);
}

void MalletPlayerScript::describe(engine::TypeBuilder<MalletPlayerScript>& t) {
    t.op("Place", &MalletPlayerScript::Place);
    t.op("OnPauseGame", &MalletPlayerScript::OnPauseGame);
    t.op("OnResumeGame", &MalletPlayerScript::OnResumeGame);
    t.field("malletNumber", &MalletPlayerScript::malletNumber);
    t.field("gameMode", &MalletPlayerScript::gameMode);
    t.field("canMove", &MalletPlayerScript::canMove);
    t.field("smoothedMoves", &MalletPlayerScript::smoothedMoves);
    t.field("targetSpeed", &MalletPlayerScript::targetSpeed);
    t.field("gamePause", &MalletPlayerScript::gamePause);
    t.field("serviceDelay", &MalletPlayerScript::serviceDelay);
    t.property("target", [](const MalletPlayerScript& s) { return s.target(); });
}

}  // namespace tumbletop
