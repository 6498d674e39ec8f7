#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/ContactDispatch.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Below these differences a shape or a pose counts as unchanged; transform
// arithmetic leaves noise far smaller, real moves are far larger.
constexpr float kLinearTolerance = 1e-4f;  // metres
constexpr float kAngleTolerance = 1e-4f;   // radians
// Box2D cannot handle shapes without area.
constexpr float kSmallestExtent = b2_linearSlop;

b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 toGlm(b2Vec2 v) {
    return {v.x, v.y};
}

float wrapAngle(float a) {
    return std::remainder(a, glm::two_pi<float>());
}

bool nearlyEqual(glm::vec2 a, glm::vec2 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec2(kLinearTolerance)));
}

bool sameShape(const ColliderShapeKey2D& a, const ColliderShapeKey2D& b);

// Where an object sits in a space: position, turn and scale of its own axes.
struct Placement {
    glm::mat4 matrix;
    glm::vec2 position;
    float angle;
    glm::vec2 scale;
};

Placement placementFrom(const glm::mat4& matrix) {
    Placement p;
    p.matrix = matrix;
    p.position = glm::vec2(p.matrix[3]);
    p.angle = std::atan2(p.matrix[0][1], p.matrix[0][0]);
    p.scale = {glm::length(glm::vec2(p.matrix[0])), glm::length(glm::vec2(p.matrix[1]))};
    return p;
}

Placement placementIn(const PhysicsSpace2D& space, const SceneObject& object) {
    return placementFrom(space.fromWorld * object.transform().localToWorldMatrix());
}

Rigidbody2D* simulatedBodyAbove(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->isSimulated()) return rb;
    return nullptr;
}

b2BodyType b2TypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

template <class C>
std::vector<Ref<Component>> receiversOf(const C& collider) {
    // The collider's object, and the body's object when the collider sits below it.
    std::vector<Ref<Component>> out;
    for (auto& c : collider.object().components()) out.emplace_back(c.get());
    if (Rigidbody2D* rb = collider.attachedRigidbody(); rb && &rb->object() != &collider.object())
        for (auto& c : rb->object().components()) out.emplace_back(c.get());
    return out;
}

bool alive(const Collider2D& c) {
    return !c.isDestroying() && !c.object().isDestroying();
}

}  // namespace

Physics2D::~Physics2D() {
    // Normally every component has left before the engine drops its systems;
    // make sure none keeps a pointer into a world that goes now.
    for (auto* rb : bodies_) rb->body_ = nullptr, rb->space_ = nullptr;
    for (auto* c : colliders_)
        if (c) c->fixture_ = nullptr, c->ownBody_ = nullptr, c->space_ = nullptr, c->owner_ = nullptr;
    for (auto* j : joints_) j->joint_ = nullptr;
}

PhysicsSpace2D& Physics2D::spaceOf(const SceneObject& object) {
    SceneObject* canvas = nullptr;
    for (const SceneObject* o = &object; o && !canvas; o = o->parent())
        if (o->getComponent<Canvas>()) canvas = const_cast<SceneObject*>(o);
    for (auto& s : spaces_)
        if (s->isInterface == (canvas != nullptr) && s->canvas.get() == canvas) return *s;
    spaces_.push_back(std::make_unique<PhysicsSpace2D>(canvas, gravity, pending_));
    return *spaces_.back();
}

void Physics2D::add(Rigidbody2D& body) {
    bodies_.push_back(&body);
    createBody(body, spaceOf(body.object()));
}

void Physics2D::remove(Rigidbody2D& body) {
    std::erase(bodies_, &body);
    destroyBody(body);
}

void Physics2D::add(Collider2D& collider) {
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void Physics2D::remove(Collider2D& collider) {
    const std::size_t i = collider.registryIndex_;
    if (i < colliders_.size() && colliders_[i] == &collider) {
        colliders_[i] = nullptr;
        ++colliderGaps_;
    }
    detachFixture(collider, false);
}

void Physics2D::closeColliderGaps() {
    if (colliderGaps_ == 0) return;
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->registryIndex_ = i;
    colliderGaps_ = 0;
}

void Physics2D::remove(TargetJoint2D& joint) {
    std::erase(joints_, &joint);
    destroyJoint(joint);
}

void Physics2D::destroyJoint(TargetJoint2D& joint) {
    if (!joint.joint_) return;
    joint.joint_->GetBodyA()->GetWorld()->DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
}

void Physics2D::createBody(Rigidbody2D& rb, PhysicsSpace2D& space) {
    Placement p = placementIn(space, rb.object());
    b2BodyDef def;
    def.type = b2TypeOf(rb.bodyType);
    def.position = toB2(p.position);
    def.angle = p.angle;
    def.linearVelocity = toB2(space.vectorToSpace(rb.pendingVelocity_));
    def.angularVelocity = glm::radians(rb.pendingAngularVelocity_);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.freezeRotation;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = space.world->CreateBody(&def);
    rb.space_ = &space;
    ++epoch_;
    rb.bodyId_ = nextBodyId_++;
    rb.massDirty_ = true;
    rb.writtenPosition_ = rb.transform().position();
    rb.writtenRotation_ = rb.transform().rotation();
}

void Physics2D::destroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Kept so that a body switched off and on again moves on as it did.
    rb.pendingVelocity_ = rb.space_->vectorToWorld(toGlm(rb.body_->GetLinearVelocity()));
    rb.pendingAngularVelocity_ = glm::degrees(rb.body_->GetAngularVelocity());
    // Box2D ends its contacts and says goodbye to its fixtures and joints.
    rb.space_->world->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.space_ = nullptr;
    ++epoch_;
}

void Physics2D::detachFixture(Collider2D& c, bool keepOwnBody) {
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_);  // ends its contacts
        c.fixture_ = nullptr;
        if (c.owner_ && c.owner_->body_ == body) c.owner_->massDirty_ = true;
    }
    if (c.ownBody_ && !keepOwnBody) {
        c.space_->world->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.owner_ = nullptr;
    if (!c.ownBody_) c.space_ = nullptr;
}

void Physics2D::attachFixture(Collider2D& c, b2Body& body, PhysicsSpace2D& space, const ColliderShapeKey2D& key,
                              bool circle) {
    b2FixtureDef def;
    def.isSensor = key.trigger;
    def.friction = key.friction;
    def.restitution = key.bounciness;
    def.density = key.density;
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
    c.fixture_ = body.CreateFixture(&def);
    c.space_ = &space;
    c.key_ = key;
}

void Physics2D::prepareBodies() {
    for (Rigidbody2D* rb : bodies_) {
        PhysicsSpace2D& space = spaceOf(rb->object());
        if (rb->body_ && rb->space_ != &space) destroyBody(*rb);  // moved to another layer
        if (!rb->body_) createBody(*rb, space);
        b2Body& b = *rb->body_;
        if (b.GetType() != b2TypeOf(rb->bodyType)) {
            b.SetType(b2TypeOf(rb->bodyType));
            rb->massDirty_ = true;
        }
        if (b.IsFixedRotation() != rb->freezeRotation) {
            b.SetFixedRotation(rb->freezeRotation);
            rb->massDirty_ = true;
        }
        b.SetGravityScale(rb->gravityScale);
        b.SetLinearDamping(rb->linearDrag);
        b.SetAngularDamping(rb->angularDrag);
        // Game code (or a moving parent) placed the object: the body follows.
        const Transform& t = rb->transform();
        glm::vec3 position = t.position();
        glm::quat rotation = t.rotation();
        if (position != rb->writtenPosition_ || rotation != rb->writtenRotation_) {
            Placement p = placementIn(space, rb->object());
            b.SetTransform(toB2(p.position), p.angle);
            b.SetAwake(true);
            rb->writtenPosition_ = position;
            rb->writtenRotation_ = rotation;
        }
    }
}

void Physics2D::prepareColliders() {
    // Sides of one cell come one after another and share their parent's placement.
    const SceneObject* memoParent = nullptr;
    const PhysicsSpace2D* memoSpace = nullptr;
    glm::mat4 memoMatrix(1);
    for (Collider2D* c : colliders_) {
        const SceneObject* parent = c->object().parent();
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
            if (c->fixture_ && c->ownBody_ && inputs == c->inputs_) continue;
        }
        Placement p = placementFrom(memoMatrix * c->transform().localMatrix());

        ColliderShapeKey2D key;
        key.trigger = c->isTrigger;
        key.friction = c->friction;
        key.bounciness = c->bounciness;
        key.density = c->density;
        glm::vec2 offset = glm::vec2(p.matrix * glm::vec4(c->offset, 0, 0));
        const bool circle = c->isCircle();
        if (circle)
            key.halfExtents.x = std::max(std::abs(c->extent().x) * std::max(p.scale.x, p.scale.y), kSmallestExtent);
        else
            key.halfExtents = glm::max(glm::abs(c->extent()) * 0.5f * p.scale, glm::vec2(kSmallestExtent));
        if (rb) {
            b2Vec2 local = b2MulT(rb->body_->GetTransform(), toB2(p.position + offset));
            key.centre = toGlm(local);
            key.angle = wrapAngle(p.angle - rb->body_->GetAngle());
        } else {
            // The still body sits at the object's origin, turned like it.
            float s = std::sin(-p.angle), co = std::cos(-p.angle);
            key.centre = {co * offset.x - s * offset.y, s * offset.x + co * offset.y};
        }

        const bool rehome = !c->fixture_ || c->owner_ != rb || (rb && c->ownerBodyId_ != rb->bodyId_) ||
                            (!rb && c->space_ != &space) || !sameShape(key, c->key_);
        if (rehome) {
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
                std::abs(wrapAngle(b.GetAngle() - p.angle)) > kAngleTolerance)
                b.SetTransform(toB2(p.position), p.angle);
            c->inputs_ = inputs;
        }
    }
}

void Physics2D::applyMass(Rigidbody2D& rb) {
    if (!rb.massDirty_ && rb.appliedMass_ == rb.mass) return;
    rb.massDirty_ = false;
    rb.appliedMass_ = rb.mass;
    b2Body& b = *rb.body_;
    if (b.GetType() != b2_dynamicBody) return;
    b.ResetMassData();
    if (rb.useAutoMass) return;
    if (rb.mass <= 0) {
        engine_.log().warning("Rigidbody2D on '" + rb.object().path() + "' has mass " + std::to_string(rb.mass) +
                              "; using the shapes' mass");
        return;
    }
    b2MassData m;
    b.GetMassData(&m);
    float factor = m.mass > 0 ? rb.mass / m.mass : 1;
    m.mass = rb.mass;
    m.I *= factor;
    b.SetMassData(&m);
}

void Physics2D::prepareJoints() {
    for (TargetJoint2D* j : joints_) {
        Rigidbody2D* rb = j->getComponent<Rigidbody2D>();
        if (!rb || !rb->body_) {
            destroyJoint(*j);  // waits for a body to pull
            continue;
        }
        PhysicsSpace2D& space = *rb->space_;
        if (j->bodyId_ != rb->bodyId_) destroyJoint(*j);
        if (!j->joint_) {
            b2MouseJointDef def;
            def.bodyA = space.ground;
            def.bodyB = rb->body_;
            def.target = rb->body_->GetPosition();  // the body's centre is the pulled point
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(j);
            j->joint_ = space.world->CreateJoint(&def);
            j->bodyId_ = rb->bodyId_;
        }
        auto& mouse = static_cast<b2MouseJoint&>(*j->joint_);
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, space.ground, rb->body_);
        mouse.SetStiffness(stiffness);
        mouse.SetDamping(damping);
        mouse.SetMaxForce(std::max(0.0f, j->maxForce));
        b2Vec2 target = toB2(space.pointToSpace(glm::vec3(j->target, 0)));
        if (target != mouse.GetTarget()) mouse.SetTarget(target);  // wakes the body
    }
}

void Physics2D::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Transform& t = rb->transform();
        glm::vec3 world = rb->space_->pointToWorld(toGlm(b->GetPosition()));
        world.z = t.position().z;
        t.setPosition(world);
        if (!rb->freezeRotation)
            t.setRotation(rb->space_->rotationToWorld * glm::angleAxis(b->GetAngle(), glm::vec3(0, 0, 1)));
        rb->writtenPosition_ = t.position();
        rb->writtenRotation_ = t.rotation();
    }
}

void Physics2D::dispatchContacts() {
    std::vector<ContactEvent2D> events;
    events.swap(pending_);
    for (const ContactEvent2D& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b || !alive(*a) || !alive(*b)) continue;
        auto deliver = [&](Collider2D& self, Collider2D& other, glm::vec2 normal, glm::vec2 relative) {
            Contact2D contact{&other.object(), &self, &other, e.point, normal, relative};
            for (const Ref<Component>& ref : receiversOf(self)) {
                Component* c = ref.get();
                // A hook may destroy or switch off either side (freed only at the
                // end of the frame); later hooks see that.
                if (!c || !c->isActiveAndEnabled() || c->isDestroying() || !alive(self) || !alive(other)) continue;
                if (e.trigger)
                    e.begin ? ContactDispatch::triggerEnter2D(*c, contact)
                            : ContactDispatch::triggerExit2D(*c, contact);
                else
                    e.begin ? ContactDispatch::collisionEnter2D(*c, contact)
                            : ContactDispatch::collisionExit2D(*c, contact);
            }
        };
        // Normals point away from the other side, as a surface normal would.
        deliver(*a, *b, -e.normal, e.relativeVelocity);
        deliver(*b, *a, e.normal, -e.relativeVelocity);
    }
}

void Physics2D::dropUnusedSpaces() {
    if (std::erase_if(spaces_, [](const std::unique_ptr<PhysicsSpace2D>& s) { return s->world->GetBodyCount() <= 1; }))
        ++epoch_;
}

void Physics2D::fixedStep(float dt) {
    closeColliderGaps();
    dropUnusedSpaces();
    for (auto& s : spaces_) {
        s->world->SetGravity(toB2(gravity));
        s->refreshMapping();
    }
    prepareBodies();
    prepareColliders();
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_) applyMass(*rb);
    prepareJoints();
    for (auto& s : spaces_) s->world->Step(dt, velocityIterations, positionIterations);
    writeBack();
    dispatchContacts();
}

namespace {
bool sameShape(const ColliderShapeKey2D& a, const ColliderShapeKey2D& b) {
    return a.trigger == b.trigger && a.friction == b.friction && a.bounciness == b.bounciness &&
           a.density == b.density && nearlyEqual(a.centre, b.centre) && nearlyEqual(a.halfExtents, b.halfExtents) &&
           std::abs(wrapAngle(a.angle - b.angle)) <= kAngleTolerance;
}
}  // namespace

}  // namespace engine
