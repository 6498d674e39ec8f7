/*
 * Registers the joint with Physics2D while it is enabled and describes its tunable fields; the
 * Box2D joint itself is not made here.
 */
#include "engine/physics2d/TargetJoint2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

void TargetJoint2D::onEnable() {
    // Each enabling overwrites the target with the object's current place, so the joint starts
    // without a distant goal.
    if (autoConfigureTarget) target = glm::vec2(transform().position());
    engine().system<Physics2D>().add(*this);
}

void TargetJoint2D::onDisable() {
    if (auto* physics = engine().findSystem<Physics2D>()) physics->remove(*this);
}

void TargetJoint2D::describe(TypeBuilder<TargetJoint2D>& t) {
    t.field("target", &TargetJoint2D::target);
    t.field("frequency", &TargetJoint2D::frequency);
    t.field("dampingRatio", &TargetJoint2D::dampingRatio);
    t.field("maxForce", &TargetJoint2D::maxForce);
}

}  // namespace engine
