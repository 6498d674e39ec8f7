/*
 * Keeps Box2D worlds in step with the scene: settings and transforms go into bodies and joints,
 * the worlds advance, and the results return to the transforms. Spaces are found or made on
 * demand, one per canvas in use and one for the world. The order in fixedStep matters, because
 * colliders need bodies, masses need shapes and joint springs need masses. Body ids and an epoch
 * counter show when remembered bodies are out of date.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2DMath.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/ui/Canvas.h"

namespace engine {

using namespace physics2d;

namespace {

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
    // An interface space whose canvas is gone also reads null here, so isInterface keeps it from
    // passing for the world's space.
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

void Physics2D::remove(TargetJoint2D& joint) {
    std::erase(joints_, &joint);
    destroyJoint(joint);
}

void Physics2D::destroyJoint(TargetJoint2D& joint) {
    if (!joint.joint_) return;
    // Box2D does not call SayGoodbye for a joint destroyed directly, so joint_ must be cleared
    // here.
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
    def.allowSleep = !rb.neverSleep;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = space.world->CreateBody(&def);
    rb.space_ = &space;
    ++epoch_;
    // A new body may get the address of a destroyed one; the id still tells prepareJoints that a
    // joint belongs to an earlier creation.
    rb.bodyId_ = nextBodyId_++;
    rb.massDirty_ = true;
    // Without this, prepareBodies would take the starting pose for a move by game code.
    rb.writtenPosition_ = rb.transform().position();
    rb.writtenRotation_ = rb.transform().rotation();
}

// Velocities are saved in world units and degrees, so createBody can convert them for another
// space when the object changes layers.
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

void Physics2D::prepareBodies() {
    for (Rigidbody2D* rb : bodies_) {
        PhysicsSpace2D& space = spaceOf(rb->object());
        if (rb->body_ && rb->space_ != &space) destroyBody(*rb);  // moved to another layer
        if (!rb->body_) createBody(*rb, space);
        b2Body& b = *rb->body_;
        // SetType and SetFixedRotation make Box2D recompute the mass from the shapes, so
        // massDirty_ has applyMass set the chosen one again.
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
            // SetTransform alone does not wake a sleeping body, which would then hang where it was
            // put.
            b.SetAwake(true);
            rb->writtenPosition_ = position;
            rb->writtenRotation_ = rotation;
        }
    }
}

void Physics2D::applyMass(Rigidbody2D& rb) {
    if (!rb.massDirty_ && rb.appliedMass_ == rb.mass) return;
    // Settled before the early returns, so the warning below is not repeated every step.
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
    // Shapes of mass 2 and inertia 0.5 under a mass of 6 give factor 3 and inertia 1.5; shapes
    // without mass keep factor 1, avoiding a division by zero.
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
            // Box2D takes the grip point on the body from this first target, so the real one is
            // set only once the joint exists.
            def.target = rb->body_->GetPosition();  // the body's centre is the pulled point
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(j);
            j->joint_ = space.world->CreateJoint(&def);
            j->bodyId_ = rb->bodyId_;
        }
        auto& mouse = static_cast<b2MouseJoint&>(*j->joint_);
        float stiffness = 0, damping = 0;
        // Redone each step so a changed mass or frequency takes effect. A body of mass 1 at 5 Hz
        // and ratio 1 gets stiffness (2π × 5)², about 987, and damping about 63.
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
        // The new rotation replaces the old one whole, including any tilt out of the plane; a
        // frozen body's rotation stays untouched.
        if (!rb->freezeRotation)
            t.setRotation(rb->space_->rotationToWorld * glm::angleAxis(b->GetAngle(), glm::vec3(0, 0, 1)));
        // Read back rather than copied from world: prepareBodies compares exactly, so rounding
        // inside the transform would look like a move and wake the body.
        rb->writtenPosition_ = t.position();
        rb->writtenRotation_ = t.rotation();
    }
}

void Physics2D::dropUnusedSpaces() {
    // The ground body counts as one, so a count of 1 means nothing else uses the space. A space
    // that still holds a Rigidbody2D's body is kept.
    if (std::erase_if(spaces_, [](const std::unique_ptr<PhysicsSpace2D>& s) { return s->world->GetBodyCount() <= 1; }))
        ++epoch_;
}

bool Physics2D::animating() const {
    if (engine_.time().timeScale() <= 0) return false;  // stopped game time steps nothing
    for (const Rigidbody2D* rb : bodies_)
        if (!rb->body_) return true;  // made in the next fixed step
    for (const auto& space : spaces_)
        for (const b2Body* b = space->world->GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsAwake() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            // Counts even at zero speed until it falls asleep, so a dynamic body with neverSleep
            // keeps this true while game time runs.
            if (b->GetType() == b2_dynamicBody) return true;
            // A kinematic body stays awake while it stands still; only a moving one animates.
            if (b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0) return true;
        }
    return false;
}

void Physics2D::fixedStep(float dt) {
    closeColliderGaps();
    dropUnusedSpaces();
    for (auto& s : spaces_) {
        // Gravity is not mapped: at 100 reference units per metre, 9.81 becomes 981 units per
        // second squared on an interface layer.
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
    // Comes last, so hooks see the moved transforms and may add or remove bodies while no loop
    // here walks bodies_.
    dispatchContacts();
}

}  // namespace engine
