// The colliders' side of the step: which body each belongs to, and its
// fixture rebuilt only when what it is made from has changed.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DMath.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using namespace physics2d;

namespace {

// The climb starts at the object itself, so the nearest simulated body wins; a Rigidbody2D without
// a Box2D body is passed over.
Rigidbody2D* simulatedBodyAbove(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->isSimulated()) return rb;
    return nullptr;
}

// Material values must match exactly, but geometry gets the tolerances: a placement worked out
// relative to a moving body carries rounding noise that would otherwise rebuild the fixture.
// Angles 3.14159 and -3.14159 differ by 6.28318, which wraps to about -0.000005 and counts as
// equal.
bool sameShape(const ColliderShapeKey2D& a, const ColliderShapeKey2D& b) {
    return a.trigger == b.trigger && a.friction == b.friction && a.bounciness == b.bounciness &&
           a.density == b.density && nearlyEqual(a.centre, b.centre) && nearlyEqual(a.halfExtents, b.halfExtents) &&
           std::abs(wrapAngle(a.angle - b.angle)) <= kAngleTolerance;
}

}  // namespace

void Physics2D::add(Collider2D& collider) {
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

// The slot is checked before it is cleared, so a repeated call does not count a gap twice.
// Removing B from [A, B, C] leaves [A, null, C]; closing the gap gives [A, C] and moves C's index
// from 2 to 1.
void Physics2D::remove(Collider2D& collider) {
    const std::size_t i = collider.registryIndex_;
    if (i < colliders_.size() && colliders_[i] == &collider) {
        colliders_[i] = nullptr;
        ++colliderGaps_;
    }
    detachFixture(collider, false);
}

// Has to run before prepareColliders, which dereferences every entry without a null check.
void Physics2D::closeColliderGaps() {
    if (colliderGaps_ == 0) return;
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->registryIndex_ = i;
    colliderGaps_ = 0;
}

void Physics2D::detachFixture(Collider2D& c, bool keepOwnBody) {
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_);  // ends its contacts
        // Box2D calls SayGoodbye only for fixtures that go with their body, so a direct
        // DestroyFixture must clear the pointer here.
        c.fixture_ = nullptr;
        if (c.owner_ && c.owner_->body_ == body) c.owner_->massDirty_ = true;
    }
    if (c.ownBody_ && !keepOwnBody) {
        c.space_->world->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.owner_ = nullptr;
    // A kept body still needs space_, because its world is the one that must destroy it later.
    if (!c.ownBody_) c.space_ = nullptr;
}

void Physics2D::attachFixture(Collider2D& c, b2Body& body, PhysicsSpace2D& space, const ColliderShapeKey2D& key,
                              bool circle) {
    b2FixtureDef def;
    def.isSensor = key.trigger;
    def.friction = key.friction;
    def.restitution = key.bounciness;
    def.density = key.density;
    // SpaceListener2D reads this pointer back to find the collider of a contact.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    b2PolygonShape box;
    b2CircleShape disc;
    if (circle) {
        disc.m_p = toB2(key.centre);
        disc.m_radius = key.halfExtents.x;
        def.shape = &disc;
    } else {
        box.SetAsBox(key.halfExtents.x, key.halfExtents.y, toB2(key.centre), key.angle);
        def.shape = &box;
    }
    // CreateFixture clones the shape, so the local box or disc may go out of scope afterwards.
    c.fixture_ = body.CreateFixture(&def);
    c.space_ = &space;
    c.key_ = key;
}

void Physics2D::prepareColliders() {
    // Sides of one cell come one after another and share their parent's placement.
    const SceneObject* memoParent = nullptr;
    const PhysicsSpace2D* memoSpace = nullptr;
    glm::mat4 memoMatrix(1);
    for (Collider2D* c : colliders_) {
        const SceneObject* parent = c->object().parent();
        // The climb up the hierarchy is repeated only when a body or space came or went, or the
        // object got another direct parent.
        if (c->lookupEpoch_ != epoch_ || c->lookupParent_ != parent) {
            c->lookupBody_ = simulatedBodyAbove(c->object());
            c->lookupSpace_ = c->lookupBody_ ? c->lookupBody_->space_ : &spaceOf(c->object());
            c->lookupEpoch_ = epoch_;
            c->lookupParent_ = parent;
        }
        Rigidbody2D* rb = c->lookupBody_;
        PhysicsSpace2D& space = *c->lookupSpace_;
        if (parent != memoParent || &space != memoSpace || !parent) {
            memoMatrix = space.fromWorld * (parent ? parent->transform().localToWorldMatrix() : glm::mat4(1));
            memoParent = parent;
            memoSpace = &space;
        }
        ColliderInputs2D inputs;
        if (!rb) {
            const Transform& t = c->transform();
            inputs = {memoMatrix,   t.localPosition(), t.localRotation(), t.localScale(), c->offset, c->extent(),
                      c->isTrigger, c->friction,       c->bounciness,     c->density,     &space};
            // Only still colliders can skip here. Under a body, the shape is stored relative to
            // the body's pose, so unchanged local values do not prove that it still fits.
            if (c->fixture_ && c->ownBody_ && inputs == c->inputs_) continue;
        }
        Placement p = placementFrom(memoMatrix * c->transform().localMatrix());

        ColliderShapeKey2D key;
        key.trigger = c->isTrigger;
        key.friction = c->friction;
        key.bounciness = c->bounciness;
        key.density = c->density;
        glm::vec2 offset = glm::vec2(p.matrix * glm::vec4(c->offset, 0, 0));
        // A circle takes extent().x as its radius and grows by the larger scale: 0.5 at scale (2,
        // 3) gives 1.5. A box takes full sides and halves them: (2, 1) at scale 1 gives (1, 0.5).
        const bool circle = c->isCircle();
        if (circle)
            key.halfExtents.x = std::max(std::abs(c->extent().x) * std::max(p.scale.x, p.scale.y), kSmallestExtent);
        else
            key.halfExtents = glm::max(glm::abs(c->extent()) * 0.5f * p.scale, glm::vec2(kSmallestExtent));
        if (rb) {
            // Undoes the body's own position and turn, so the key stays the same while collider
            // and body move together.
            b2Vec2 local = b2MulT(rb->body_->GetTransform(), toB2(p.position + offset));
            key.centre = toGlm(local);
            key.angle = wrapAngle(p.angle - rb->body_->GetAngle());
        } else {
            // The still body sits at the object's origin, turned like it.
            float s = std::sin(-p.angle), co = std::cos(-p.angle);
            // With the object turned 90 degrees, a space offset of (0, 1) gives s = -1 and co = 0,
            // hence a local centre of (1, 0).
            key.centre = {co * offset.x - s * offset.y, s * offset.x + co * offset.y};
        }

        // The body id catches a Rigidbody2D whose Box2D body was created anew: the component
        // pointer is the same, but the fixture belonged to the old body.
        const bool rehome = !c->fixture_ || c->owner_ != rb || (rb && c->ownerBodyId_ != rb->bodyId_) ||
                            (!rb && c->space_ != &space) || !sameShape(key, c->key_);
        if (rehome) {
            // The static body survives only within the same space, since a Box2D body cannot
            // change worlds.
            detachFixture(*c, !rb && c->space_ == &space);
            if (!rb && !c->ownBody_) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = toB2(p.position);
                def.angle = p.angle;
                c->ownBody_ = space.world->CreateBody(&def);
                c->space_ = &space;
            }
            attachFixture(*c, rb ? *rb->body_ : *c->ownBody_, space, key, circle);
            c->owner_ = rb;
            c->ownerBodyId_ = rb ? rb->bodyId_ : 0;
            if (rb) rb->massDirty_ = true;
        }
        if (!rb) {
            b2Body& b = *c->ownBody_;
            if (!nearlyEqual(toGlm(b.GetPosition()), p.position) ||
                std::abs(wrapAngle(b.GetAngle() - p.angle)) > kAngleTolerance) {
                b.SetTransform(toB2(p.position), p.angle);
                // What rests on it must notice that it moved (a sliding platform).
                for (b2ContactEdge* edge = b.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
            }
            // Stored only once body and fixture match these inputs, so an equal set at the next
            // step can skip the work.
            c->inputs_ = inputs;
        }
    }
}

}  // namespace engine
