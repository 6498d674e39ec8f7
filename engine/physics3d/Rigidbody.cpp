/*
 * Carries game code's speed, force and pose requests to a Bullet body, joining Physics3D on enable
 * and leaving it on disable. The body pointer decides the path: while it is null, speeds are held
 * as pending values, poses come from the transform and forces are dropped. With a body, speeds and
 * forces go straight to Bullet after Physics3D has refreshed it, while moves wait as pending
 * poses. Vectors with a NaN or infinite component are turned away first.
 */
#include "engine/physics3d/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DBullet.h"

namespace engine {

// Allocated up front, before there is a body, so the other methods can use state_ without a null
// test.
Rigidbody::Rigidbody() : state_(std::make_unique<BodyState3D>()) {}

Rigidbody::~Rigidbody() {
    // Normally gone at onDisable; a body must never stay in a world without its owner.
    if (state_->physics) state_->physics->remove(*this);
}

void Rigidbody::onEnable() {
    engine().system<Physics3D>().add(*this);
}

void Rigidbody::onDisable() {
    // Looks the system up instead of requiring it: with no physics system left there is nothing to
    // leave.
    if (auto* physics = engine().findSystem<Physics3D>()) physics->remove(*this);
}

bool Rigidbody::checkVector(glm::vec3 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    // The text in `what` is also the key for logging once, so a bad force does not silence a later
    // bad torque.
    if (state_->firstTime(what)) {
        engine().log().warning(std::string("Rigidbody on '") + object().path() + "': " + what +
                               " is not a number; ignored");
    }
    return false;
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? toGlm(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (!checkVector(v, "velocity")) return;
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    state_->physics->refresh(*this);
    body_->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a new speed must wake it; a zero speed lets a
    // resting body sleep on.
    if (v != glm::vec3(0)) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? toGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 v) {
    if (!checkVector(v, "angular velocity")) return;
    if (!body_) {
        pendingAngularVelocity_ = v;
        return;
    }
    state_->physics->refresh(*this);
    body_->setAngularVelocity(toBt(v));
    if (v != glm::vec3(0)) body_->activate(true);
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    // Not simulated (inactive or disabled) or kinematic: nothing to push.
    if (!checkVector(force, "force") || !body_) return;
    state_->physics->refresh(*this);
    if (isKinematic) return;
    body_->activate(true);
    // Bullet keeps the inverse mass, where 0 means immovable; that case gives 0 here instead of a
    // division by zero.
    const float m = body_->getInvMass() > 0 ? 1 / body_->getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying by it first cancels out: 3 m/s²
            // on a 2 kg body goes in as 6 N and comes out as 3 m/s².
            body_->applyCentralForce(toBt(force * m));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(toBt(force * m));
            break;
    }
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) {
    if (!checkVector(force, "force")) return;
    // Turns body axes into world axes: with a quarter turn about y, a local (0, 0, 1) is pushed
    // along world (1, 0, 0).
    addForce(rotation() * force, mode);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (!checkVector(torque, "torque") || !body_) return;
    state_->physics->refresh(*this);
    if (isKinematic) return;
    body_->activate(true);
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse gives the inertia tensor itself, so Bullet's own
            // multiplication by the inverse leaves the asked angular acceleration.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->applyTorqueImpulse(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
    }
}

void Rigidbody::movePosition(glm::vec3 p) {
    // Only the latest target is kept: a second call before the step replaces the first.
    if (checkVector(p, "position")) pendingMovePosition_ = p;
}

void Rigidbody::moveRotation(glm::quat q) {
    if (!std::isfinite(q.w) || !checkVector(glm::vec3(q.x, q.y, q.z), "rotation")) return;
    // A zero quaternion names no rotation; any other length is scaled to one, so w = 2 with x, y,
    // z zero is stored as w = 1.
    if (glm::length(q) == 0) return;
    pendingMoveRotation_ = glm::normalize(q);
}

glm::vec3 Rigidbody::position() const {
    return body_ ? toGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return body_ ? toGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::sleep() {
    if (!body_ || isKinematic) return;
    // As a body that came to rest: no speed until something wakes it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (body_ && !isKinematic) body_->activate(true);
}

bool Rigidbody::isSleeping() const {
    // A body that Bullet has only marked as ready to sleep still counts as awake.
    return body_ && !isKinematic && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.property("velocity", [](const Rigidbody& r) { return r.velocity(); });
    t.property("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); });
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.property("isSleeping", [](const Rigidbody& r) { return r.isSleeping(); });
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("maxLinearVelocity", &Rigidbody::maxLinearVelocity);
}

}  // namespace engine
