/*
 * Sets up one Box2D world with its mapping to world units, and turns Box2D's callbacks into plain
 * records. Contacts are converted to world units while the step runs and appended to a buffer that
 * the space does not own. The goodbye callbacks clear the pointers components hold to fixtures and
 * joints that Box2D frees along with a body.
 */
#include "engine/physics2d/PhysicsSpace2D.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/TargetJoint2D.h"

namespace engine {

PhysicsSpace2D::PhysicsSpace2D(SceneObject* canvasObject, glm::vec2 gravity, std::vector<ContactEvent2D>& buffer)
    : canvas(canvasObject), isInterface(canvasObject != nullptr), listener(*this, buffer) {
    world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world->SetContactListener(&listener);
    world->SetDestructionListener(&listener);
    b2BodyDef groundDef;
    ground = world->CreateBody(&groundDef);
    refreshMapping();
}

PhysicsSpace2D::~PhysicsSpace2D() {
    // The world frees its bodies without further news to anyone.
    world->SetContactListener(nullptr);
    // The listener is declared after the world and so is destroyed before it; the world must not
    // keep a pointer to it.
    world->SetDestructionListener(nullptr);
}

void PhysicsSpace2D::refreshMapping() {
    if (!isInterface) return;
    SceneObject* c = canvas.get();
    if (!c) return;  // the canvas is going; its bodies go with it
    const float k = kReferenceUnitsPerMetre;
    // Space point (1, 2) becomes canvas point (100, 200) before the canvas's own transform
    // applies.
    toWorld = glm::scale(c->transform().localToWorldMatrix(), glm::vec3(k, k, 1));
    fromWorld = glm::inverse(toWorld);
    rotationToWorld = c->transform().rotation();
}

void SpaceListener2D::record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b) return;
    ContactEvent2D e;
    e.begin = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = a;
    e.b = b;
    // End events and sensor contacts have no contact points to use, so their point, normal and
    // velocity stay zero.
    if (begin && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        const int n = contact->GetManifold()->pointCount;
        b2Vec2 p(0, 0);
        for (int i = 0; i < n; ++i) p += m.points[i];
        // The event carries a single point, the average of the manifold's one or two.
        p *= 1.0f / static_cast<float>(n);
        b2Vec2 relative =
            fa->GetBody()->GetLinearVelocityFromWorldPoint(p) - fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
        e.point = glm::vec2(space_.pointToWorld({p.x, p.y}));
        glm::vec2 normal = space_.vectorToWorld({m.normal.x, m.normal.y});
        // The mapping scales the normal as well, so its length has to be restored; a zero vector
        // cannot be normalized.
        if (glm::dot(normal, normal) > 0) e.normal = glm::normalize(normal);
        e.relativeVelocity = space_.vectorToWorld({relative.x, relative.y});
    }
    buffer_.push_back(std::move(e));
}

// A body went and took its fixtures and joints with it.
void SpaceListener2D::SayGoodbye(b2Fixture* fixture) {
    auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // A collider that already holds another fixture must not lose it.
    if (!c || c->fixture_ != fixture) return;
    c->fixture_ = nullptr;
    c->owner_ = nullptr;
    if (!c->ownBody_) c->space_ = nullptr;
}

void SpaceListener2D::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<TargetJoint2D*>(joint->GetUserData().pointer);
    if (j && j->joint_ == joint) j->joint_ = nullptr;
}

}  // namespace engine
