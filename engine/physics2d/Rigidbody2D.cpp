/*
 * Passes calls on to the Box2D body while there is one, converting between world units and the
 * space's metres, and between degrees and radians. Without a body, velocities are kept in the
 * pending fields, forces and impulses are dropped, and the position comes from the transform.
 * Enabling and disabling only register the component with Physics2D, which owns the body's
 * creation and removal.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DMath.h"

namespace engine {

void Rigidbody2D::onEnable() {
    engine().system<Physics2D>().add(*this);
}

void Rigidbody2D::onDisable() {
    // The system may already be gone when components are disabled, hence the lookup that can
    // return null.
    if (auto* physics = engine().findSystem<Physics2D>()) physics->remove(*this);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return space_->vectorToWorld({v.x, v.y});
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    // On a canvas of scale 1, 200 units per second become 2 metres per second. A nonzero velocity
    // also wakes the body.
    body_->SetLinearVelocity(physics2d::toB2(space_->vectorToSpace(v)));
}

float Rigidbody2D::angularVelocity() const {
    // The pending value is already in degrees, so only Box2D's radians are converted.
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::addForce(glm::vec2 force) {
    // Not simulated (inactive or disabled): nothing to push, as with a body at rest in a drawer.
    if (body_) body_->ApplyForceToCenter(physics2d::toB2(space_->vectorToSpace(force)), true);
}

void Rigidbody2D::addImpulse(glm::vec2 impulse) {
    // The last argument wakes a sleeping body, which would otherwise ignore the impulse.
    if (body_) body_->ApplyLinearImpulseToCenter(physics2d::toB2(space_->vectorToSpace(impulse)), true);
}

glm::vec2 Rigidbody2D::position() const {
    if (!body_) return glm::vec2(transform().position());
    b2Vec2 p = body_->GetPosition();
    return glm::vec2(space_->pointToWorld({p.x, p.y}));
}

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.property("bodyType", [](const Rigidbody2D& r) {
        switch (r.bodyType) {
            case RigidbodyType2D::Kinematic:
                return "kinematic";
            case RigidbodyType2D::Static:
                return "static";
            case RigidbodyType2D::Dynamic:
                break;
        }
        return "dynamic";
    });
    t.property("velocity", [](const Rigidbody2D& r) { return r.velocity(); });
    t.property("position", [](const Rigidbody2D& r) { return r.position(); });
    t.field("gravityScale", &Rigidbody2D::gravityScale);
    t.field("mass", &Rigidbody2D::mass);
}

}  // namespace engine
