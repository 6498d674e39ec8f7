/*
 * Works out the world bounds of box and circle colliders, finds the body they move with and
 * registers them with the physics system while they are enabled. Bounds are computed anew on each
 * call, so they follow a moved object at once.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

Bounds2D Collider2D::bounds() const {
    return computeBounds();
}

// Starts at the collider's own object and passes over inactive bodies, so a collider may fall to a
// body higher up.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider2D::onEnable() {
    engine().system<Physics2D>().add(*this);
}

void Collider2D::onDisable() {
    // findSystem() may give null, and then there is no list to leave.
    if (auto* physics = engine().findSystem<Physics2D>()) physics->remove(*this);
}

Bounds2D BoxCollider2D::computeBounds() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec2 half = size * 0.5f;
    Bounds2D b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    // All four corners count, because a turned box reaches further: 1 by 1 at 45 degrees gives
    // about 1.41 by 1.41.
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
        glm::vec2 p = glm::vec2(m * glm::vec4(offset + corner * half, 0, 1));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

Bounds2D CircleCollider2D::computeBounds() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec2 centre = glm::vec2(m * glm::vec4(offset, 0, 1));
    // The larger axis scale wins, so the shape stays a circle: radius 0.5 under scale (2, 3) gives
    // 1.5.
    const float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
    const float r = std::abs(radius) * scale;
    return {centre - glm::vec2(r), centre + glm::vec2(r)};
}

namespace {
template <class T>
void describeCollider(TypeBuilder<T>& t) {
    t.field("offset", &T::offset);
    t.field("isTrigger", &T::isTrigger);
    t.property("enabled", [](const T& c) { return c.enabled(); });
    t.property("bounds", [](const T& c) { return c.bounds(); });
}
}  // namespace

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::size);
    describeCollider(t);
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    t.field("radius", &CircleCollider2D::radius);
    describeCollider(t);
}

}  // namespace engine
