/*
 * Keeps a collider registered with Physics3D while it is enabled and finds the body it moves with.
 * Enabling only hands it over; its Bullet shape is built in the next step. The describe functions
 * add the shared fields after those of the shape.
 */
#include "engine/physics3d/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DBullet.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<ColliderState3D>()) {}

Collider::~Collider() {
    // Physics3D clears this pointer when it lets a collider go, so one already removed skips this.
    if (state_->physics) state_->physics->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A switched-off body is passed over, and the search goes on to the parents.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::onEnable() {
    engine().system<Physics3D>().add(*this);
}

void Collider::onDisable() {
    if (auto* physics = engine().findSystem<Physics3D>()) physics->remove(*this);
}

namespace {
template <class T>
void describeCollider(TypeBuilder<T>& t) {
    t.field("center", &T::center);
    t.field("isTrigger", &T::isTrigger);
    t.property("material", [](const T& c) { return c.material.name; });
}
}  // namespace

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size);
    describeCollider(t);
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius);
    describeCollider(t);
}

void CylinderCollider::describe(TypeBuilder<CylinderCollider>& t) {
    t.field("radius", &CylinderCollider::radius);
    t.field("height", &CylinderCollider::height);
    describeCollider(t);
}

}  // namespace engine
