#include "airhockey/MalletCpuScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

namespace tumbletop {

namespace {
// The guard goes home when the puck is this deep in the other half (zone
// units), or slower than this (m/s).
constexpr float kDeepInOtherHalf = 1.3f;
constexpr float kSlowPuck = 2;
// The guard spot: in front of the goal's crease rather than in its mouth
// (0.4 from the centre of the half), where a child saw the computer stand
// still for the whole match while the puck was on the other half.
constexpr float kGuardZ = -0.3f;
// Close enough to the guard spot to stop dead (squared distance).
constexpr float kArrived = 0.002f;
}  // namespace

void MalletCpuScript::start() {
    myRb = getComponent<engine::Rigidbody>();
    if (myRb) myRb->isKinematic = false;
    canMove = false;
    // Both spots keep the mallet at the height the table gave it, so a serve
    // never sinks it into the table.
    const float height = transform().localPosition().y;
    spawnPosition = {0, height, -0.25f};
    defensePosition = {0, height, kGuardZ};
    if (!zone || !puck || !puckTarget)
        engine().log().error("MalletCpuScript " + name() + ": no zone, puck or aim marker; the mallet stays put");
}

glm::vec3 MalletCpuScript::puckLocalPosition() const {
    return puck->transform().localPosition();
}

void MalletCpuScript::update() {
    if (!canMove || gamePause || !puck || !puck->activeInHierarchy() || !zone || !puckTarget) return;
    const engine::Transform& area = zone->transform();
    // The marker follows the puck across the table but keeps its own height,
    // so its disc is drawn on the surface rather than inside the puck.
    glm::vec3 aim = area.inverseTransformPoint(puck->transform().position());
    aim.y = puckTarget->transform().localPosition().y;
    puckTarget->transform().setLocalPosition(aim);

    glm::vec3 own = transform().localPosition();
    // The limits are in the parent's units and leave the height alone. With a railLimit of 0.4, a
    // z of -0.45 becomes -0.4, while 0.46 toward the centre line is still allowed.
    const glm::vec3 kept(std::clamp(own.x, -railLimit, railLimit), own.y, std::clamp(own.z, -railLimit, kZoneLimit));
    if (kept != own) transform().setLocalPosition(kept);

    // The half is judged in the table's coordinates, not the zone's: at z = -0.3 mallet 1 attacks
    // and mallet 2 defends. At exactly 0 the puck counts as in both halves.
    const float puckZ = puckLocalPosition().z;
    puckIsInZone = (puckZ <= 0 && malletNumber == 1) || (puckZ >= 0 && malletNumber == 2);
    showAim(puckIsInZone);

    // The marker shows or hides at once, but actionState changes only when the count has run out,
    // so the mallet can react up to 15 frames later with the default delay.
    if (actionDelayCount < actionDelay) {
        ++actionDelayCount;
    } else {
        PerformAction();
        actionDelayCount = 0;
    }
}

void MalletCpuScript::showAim(bool visible) {
    if (auto* look = puckTarget->getComponent<engine::MeshRenderer>()) look->setEnabled(visible);
}

void MalletCpuScript::PerformAction() {
    actionState = puckIsInZone ? "attack" : "defense";
}

// An empty actionState, as after a serve, matches neither branch, so the mallet gets no push until
// a decision is made.
void MalletCpuScript::fixedUpdate() {
    if (!canMove || gamePause || !myRb || !puckTarget) return;
    if (actionState == "defense")
        defend();
    else if (actionState == "attack")
        attack();
}

// Guards by sliding along the goal line level with the puck. With the marker at x 0.2, z 0.9 and
// the puck at 5 m/s, the target is x 0.2, z -0.4; at 1.5 m/s it is the middle, x 0. A missing puck
// counts as speed 0 and also sends the mallet home.
void MalletCpuScript::defend() {
    const glm::vec3 aim = puckTarget->transform().localPosition();
    const glm::vec3 own = transform().localPosition();
    float puckSpeed = 0;
    if (puck)
        if (auto* body = puck->getComponent<engine::Rigidbody>()) puckSpeed = glm::length(body->velocity());
    const glm::vec3 target = (aim.z > kDeepInOtherHalf || puckSpeed < kSlowPuck)
                                 ? defensePosition
                                 : glm::vec3(aim.x - defensePosition.x, own.y, defensePosition.z);
    direction = target - own;
    distance = glm::dot(direction, direction);
    // About 0.045 units away counts as arrived. Returning here also keeps a zero vector out of
    // normalize below.
    if (distance <= kArrived) {
        if (!myRb->isKinematic) myRb->setVelocity(glm::vec3(0));
        return;
    }
    // The push is along the mallet's own axes while direction is in its parent's; the two agree
    // under the identity local rotation that Place sets.
    myRb->addRelativeForce(glm::normalize(direction) * speed * 0.5f, forceModeType);
}

void MalletCpuScript::attack() {
    const glm::vec3 own = transform().localPosition();
    // Adding the step back to the mallet's z aims it that far behind the puck, on its own goal's
    // side. With the puck at z 0.10 and the mallet at -0.20, the z part is 0.10 + 0.18 = 0.28,
    // which leads to 0.08.
    direction = puckTarget->transform().localPosition() - glm::vec3(own.x, own.y, own.z + attackStepBack);
    // The puck right under the mallet's aim point gives no direction to push in.
    if (glm::dot(direction, direction) < 1e-12f) return;
    myRb->addRelativeForce(glm::normalize(direction) * speed, forceModeType);
}

void MalletCpuScript::OnPauseGame() {
    if (myRb) myRb->sleep();
    gamePause = true;
}

void MalletCpuScript::OnResumeGame() {
    if (myRb) myRb->wakeUp();
    gamePause = false;
}

// A serve asked for during a pause waits here, so the mallet is not moved until play resumes.
engine::Routine MalletCpuScript::Place() {
    while (gamePause) co_await engine::wait::nextFrame();
    serviceDelayCount = 0;
    canMove = false;
    // A kinematic body is not moved by forces or hits, so the mallet holds its spot until the
    // delay ends.
    if (myRb) myRb->isKinematic = true;
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    transform().setLocalPosition(spawnPosition);
    actionDelayCount = 0;
    actionState.clear();
    co_await engine::wait::nextFrame();
    while (true) {
        if (serviceDelayCount >= serviceDelayCountMax) {
            serviceDelayCount = 0;
            if (myRb) myRb->isKinematic = false;
            canMove = true;
            co_return;
        }
        // The delay is in seconds of unpaused time: at 0.02 s a frame, the default 2 takes about
        // 100 frames.
        if (!gamePause) serviceDelayCount += engine().time().deltaTime();
        co_await engine::wait::nextFrame();
    }
}

void MalletCpuScript::onDisable() {
    canMove = false;
    actionDelayCount = 0;
    actionState.clear();
    // Ends a serve still counting on this script, which would otherwise set canMove again later.
    stopAllRoutines();
    // A person may take this mallet over: no stray aim marker on the table.
    if (puckTarget) showAim(false);
}

void MalletCpuScript::onCollisionEnter(const engine::Contact3D& contact) {
    if (contact.other && contact.other->tag() == "Puck")
        if (auto* sound = getComponent<engine::AudioSource>()) sound->play();
}

// Once the puck leaves the mallet, the full decision delay starts over in defence, so it backs off
// before it can attack again.
void MalletCpuScript::onCollisionExit(const engine::Contact3D& contact) {
    if (!contact.other || contact.other->tag() != "Puck") return;
    actionDelayCount = 0;
    actionState = "defense";
}

// Gives the origin when there is no marker, so a reader can't tell that case from a marker at the
// zone's centre.
glm::vec3 MalletCpuScript::target() const {
    return puckTarget ? puckTarget->transform().localPosition() : glm::vec3(0);
}

void MalletCpuScript::describe(engine::TypeBuilder<MalletCpuScript>& t) {
    t.op("Place", &MalletCpuScript::Place);
    t.op("PerformAction", &MalletCpuScript::PerformAction);
    t.op("OnPauseGame", &MalletCpuScript::OnPauseGame);
    t.op("OnResumeGame", &MalletCpuScript::OnResumeGame);
    t.field("malletNumber", &MalletCpuScript::malletNumber);
    t.field("canMove", &MalletCpuScript::canMove);
    t.field("actionState", &MalletCpuScript::actionState);
    t.field("puckIsInZone", &MalletCpuScript::puckIsInZone);
    t.field("gamePause", &MalletCpuScript::gamePause);
    t.field("serviceDelayCount", &MalletCpuScript::serviceDelayCount);
    t.property("target", [](const MalletCpuScript& s) { return s.target(); });
}

}  // namespace tumbletop
