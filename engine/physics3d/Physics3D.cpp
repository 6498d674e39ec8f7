/*
 * Carries game-side transforms and settings into Bullet, advances the world once per fixed step
 * and carries the result back. Colliders are prepared before bodies, because building a shape
 * marks its owner dirty and the body's refresh then settles mass, inertia and world membership. A
 * solid collider under a live body becomes a child of that body's compound; a trigger or a
 * collider without a body gets a collision object of its own. Each BodyState3D remembers what was
 * last applied and last written, so differences show what game code changed.
 */
#include "engine/physics3d/Physics3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3DBullet.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

namespace {

// What a Bullet collision object stands for (its user index).
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Bodies slower than this (m/s, rad/s) for two seconds fall asleep; Bullet's
// defaults would stop a puck gliding at walking pace.
constexpr float kSleepLinear = 0.05f, kSleepAngular = 0.05f;

// Bullet's collision margin rounds the shapes' corners; a small one keeps a
// 4 cm puck round and a 1 cm rail square.
float marginFor(glm::vec3 half) {
    // The thinnest half extent decides, capped at 4 mm: a 4 cm high puck has half 0.02 and gets
    // 0.004, a 1 cm rail has half 0.005 and gets 0.001.
    return std::min(0.004f, 0.2f * std::min({half.x, half.y, half.z}));
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet asks for each new contact point: the two materials make one.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    // The wrapper holds the leaf shape, so each child of a compound brings its own collider's
    // material. Without a user pointer on both shapes the point keeps the values Bullet gave it.
    const auto* ca = static_cast<const Collider*>(a->getCollisionShape()->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getCollisionShape()->getUserPointer());
    if (!ca || !cb) return false;
    const PhysicMaterial& ma = ca->material;
    const PhysicMaterial& mb = cb->material;
    point.m_combinedFriction =
        PhysicMaterial::combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

// The layer an object in Bullet stands for: its collider's, or its body's.
int layerOf(const btCollisionObject* o) {
    // The user index tells which type the untyped user pointer may be cast to, so both must be set
    // together when an object is created.
    if (o->getUserIndex() == kColliderObject)
        return static_cast<const Collider*>(o->getUserPointer())->object().layer();
    if (o->getUserIndex() == kBodyObject) return static_cast<const Rigidbody*>(o->getUserPointer())->object().layer();
    return 0;
}

}  // namespace

// Bullet asks before two objects' bounds may meet: the groups, then the layers.
struct LayerFilter3D : btOverlapFilterCallback {
    const Physics3D& physics;
    explicit LayerFilter3D(const Physics3D& p) : physics(p) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // This filter replaces Bullet's own group and mask test, so it has to repeat it, and both
        // directions must agree. Two still solids fail here: group 2 against mask 1 gives 0.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return physics.layersCollide(layerOf(static_cast<const btCollisionObject*>(a->m_clientObject)),
                                     layerOf(static_cast<const btCollisionObject*>(b->m_clientObject)));
    }
};

Physics3D::Physics3D(Engine& engine)
    : engine_(engine), world_(std::make_unique<BulletWorld3D>()), layerFilter_(std::make_unique<LayerFilter3D>(*this)) {
    // Bullet has a single global callback, not one per world. It is called just for objects that
    // carry CF_CUSTOM_MATERIAL_CALLBACK, which is why bodies and standalone colliders both set
    // that flag.
    gContactAddedCallback = combineMaterials;
    world_->world.setGravity(toBt(gravity));
    world_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(layerFilter_.get());
}

void Physics3D::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        engine_.log().warning("Physics3D: no layer pair " + std::to_string(a) + ", " + std::to_string(b));
        return;
    }
    // Writes both directions, since layersCollide reads one entry only: ignoring 3 and 5 sets bit
    // 5 of entry 3 and bit 3 of entry 5.
    auto set = [&](int x, int y) {
        ignoredLayers_[x] = ignore ? (ignoredLayers_[x] | layerBit(y)) : (ignoredLayers_[x] & ~layerBit(y));
    };
    set(a, b);
    set(b, a);
}

bool Physics3D::layersCollide(int a, int b) const {
    // Layers outside 0 to 31 have no entry in the table, so they collide with everything.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return !(ignoredLayers_[a] & layerBit(b));
}

Physics3D::~Physics3D() {
    // Normally every component has left before the engine drops its systems.
    for (Collider* c : colliders_) {
        detachCollider(*c);
        // With the back pointer cleared, a component that outlives the system makes remove return
        // at once.
        c->state_->physics = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        destroyBody(*rb);
        rb->state_->physics = nullptr;
    }
    // layerFilter_ is declared last and so destroyed before world_; the pair cache must not keep a
    // pointer to it.
    world_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
}

void Physics3D::sceneUnloading() {
    // Drops remembered and undelivered contacts without queueing an Exit. Bodies and colliders
    // stay registered until their components call remove.
    pairs_.clear();
    pending_.clear();
}

// --- bodies ---------------------------------------------------------------

void Physics3D::add(Rigidbody& rb) {
    if (rb.state_->physics == this) return;
    rb.state_->physics = this;
    bodies_.push_back(&rb);
    createBody(rb);
}

void Physics3D::remove(Rigidbody& rb) {
    if (rb.state_->physics != this) return;
    std::erase(bodies_, &rb);
    destroyBody(rb);
    rb.state_->physics = nullptr;
}

// Builds the Bullet body around an empty compound with provisional mass and inertia, then lets
// refresh apply the real settings and put it into the world.
void Physics3D::createBody(Rigidbody& rb) {
    BodyState3D& s = *rb.state_;
    s.compound = std::make_unique<btCompoundShape>();
    // The btRigidBody constructor reads its starting pose from the motion state, so this has to be
    // filled first.
    s.motion.pose = toBt(rb.transform().position(), rb.transform().rotation());
    btRigidBody::btRigidBodyConstructionInfo info(1, &s.motion, s.compound.get(), btVector3(1, 1, 1));
    info.m_linearDamping = 0;  // drag is ours (it may exceed 1)
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    s.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *s.body;
    b.setUserIndex(kBodyObject);
    b.setUserPointer(&rb);
    // Gravity is set per body in refresh, which is what makes useGravity work; without this flag
    // the world would overwrite it when the body is added or the world's gravity is set.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    s.usedShape = s.compound.get();
    b.setLinearVelocity(toBt(rb.pendingVelocity_));
    b.setAngularVelocity(toBt(rb.pendingAngularVelocity_));
    rb.body_ = &b;
    // These values match no applied state, so the refresh below treats shape, mass, constraints
    // and world membership as changed.
    s.shapeDirty = true;
    s.inWorld = false;
    s.appliedMass = -1;
    s.appliedConstraints = ~0u;
    // Records the starting pose as already written, or the next prepareBodies would take it for a
    // move by game code.
    s.writtenPosition = rb.transform().position();
    s.writtenRotation = rb.transform().rotation();
    // Colliders on the object and below it move over to it at the next step.
    refresh(rb);
}

void Physics3D::destroyBody(Rigidbody& rb) {
    BodyState3D& s = *rb.state_;
    if (!s.body) return;
    // Kept so that a body switched off and on again moves on as it did.
    rb.pendingVelocity_ = toGlm(s.body->getLinearVelocity());
    rb.pendingAngularVelocity_ = toGlm(s.body->getAngularVelocity());
    // The body leaves the world before it is freed, and it is freed before the compound it points
    // to.
    if (s.inWorld) world_->world.removeRigidBody(s.body.get());
    s.inWorld = false;
    s.body.reset();
    s.compound.reset();
    rb.body_ = nullptr;
    // Its colliders stand on their own (or join another body) at the next step.
    for (Collider* c : s.children) {
        c->state_->owner = nullptr;
        // A missing shape makes prepareCollider rebuild the collider at the next step, whatever
        // its key says.
        c->state_->shape.reset();
    }
    s.children.clear();
}

// Bullet takes group and mask when a body is added, so a switch between kinematic and dynamic
// needs a removal and a fresh insertion.
void Physics3D::placeInWorld(Rigidbody& rb) {
    BodyState3D& s = *rb.state_;
    if (s.inWorld) world_->world.removeRigidBody(s.body.get());
    if (rb.isKinematic)
        world_->world.addRigidBody(s.body.get(), group3d::kKinematic, group3d::kKinematicMask);
    else
        world_->world.addRigidBody(s.body.get(), group3d::kDynamic, group3d::kDynamicMask);
    s.inWorld = true;
    s.kinematicInWorld = rb.isKinematic;
}

// Applies only what differs from the last applied state, so it is cheap to call each step and may
// also be called between steps. Shape comes first, then mass and inertia, then world membership;
// constraints, gravity and the sweep follow.
void Physics3D::refresh(Rigidbody& rb) {
    BodyState3D& s = *rb.state_;
    if (!s.body) return;
    btRigidBody& b = *s.body;
    float mass = rb.mass;
    // Written as a negation so that NaN fails too. The last good mass stays in force, or 1 if
    // there has been none, and the warning appears once per body.
    if (!(mass > 0) || !std::isfinite(mass)) {
        if (!s.massLogged)
            engine_.log().warning("Rigidbody on '" + rb.object().path() + "' has mass " + std::to_string(rb.mass) +
                                  "; keeping " + std::to_string(s.appliedMass > 0 ? s.appliedMass : 1.0f));
        s.massLogged = true;
        mass = s.appliedMass > 0 ? s.appliedMass : 1;
    }
    // True on first insertion as well as after a switch, since both need placeInWorld.
    bool kinematicChanged = !s.inWorld || s.kinematicInWorld != rb.isKinematic;
    if (s.shapeDirty) {
        btCollisionShape* shape = s.compound.get();
        if (s.compound->getNumChildShapes() == 1) {
            const btTransform& local = s.compound->getChildTransform(0);
            // The lone child may stand in for the compound only if it is unmoved (under a
            // millionth of a metre) and unrotated. The absolute value is needed because q and -q
            // are the same rotation.
            if (local.getOrigin().length2() < 1e-12f && std::abs(local.getRotation().getW()) > 1 - 1e-7f)
                shape = s.compound->getChildShape(0);
        }
        if (shape != s.usedShape) {
            b.setCollisionShape(shape);
            s.usedShape = shape;
            kinematicChanged = true;  // a new shape enters the world afresh
        }
    }
    if (kinematicChanged || s.shapeDirty || mass != s.appliedMass) {
        if (rb.isKinematic) {
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.forceActivationState(DISABLE_DEACTIVATION);
            // Starts the motion state and the interpolation pose where the body is now. A stale
            // pose would make it jump, and Bullet would turn the gap into speed.
            s.motion.pose = b.getWorldTransform();
            b.setInterpolationWorldTransform(b.getWorldTransform());
        } else {
            btVector3 inertia(0, 0, 0);
            if (s.compound->getNumChildShapes() > 0) s.usedShape->calculateLocalInertia(mass, inertia);
            // A body without solid colliders has no shape to take inertia from, and Bullet reads
            // zero as impossible to turn. A 2 kg body gets 0.2 on each axis instead.
            if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
            b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            b.setMassProps(mass, inertia);
            // A plain activation change is ignored while DISABLE_DEACTIVATION from a kinematic
            // phase is set, so it has to be forced.
            if (kinematicChanged) b.forceActivationState(ACTIVE_TAG);
            b.updateInertiaTensor();
        }
        s.appliedMass = mass;
        s.shapeDirty = false;
        // Comes after flags and mass, because Bullet sorts a body into its static or moving lists
        // by its flags when it is added.
        if (kinematicChanged) placeInWorld(rb);
    }
    if (rb.constraints != s.appliedConstraints) {
        const unsigned c = rb.constraints;
        b.setLinearFactor(
            btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        b.setAngularFactor(
            btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
        s.appliedConstraints = c;
    }
    // Bullet stores gravity as a force computed from the current mass, so this must follow
    // setMassProps.
    b.setGravity(rb.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    if (rb.collisionDetectionMode == CollisionDetectionMode::Continuous && s.compound->getNumChildShapes() > 0) {
        // The sweep is a sphere inside the body; it runs when a step moves
        // the body further than that sphere's radius.
        btVector3 lo, hi;
        s.usedShape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // Half extents of 0.04, 0.02 and 0.04 give a radius of 0.02. The floor keeps the threshold
        // above zero, which would switch the sweep off.
        const float r = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
        b.setCcdMotionThreshold(r);
        b.setCcdSweptSphereRadius(r);
    } else {
        b.setCcdMotionThreshold(0);
    }
}

void Physics3D::prepareBodies(float dt) {
    // The entries hold raw body pointers, so the list is rebuilt for each step rather than kept.
    world_->world.speedLimits.clear();
    for (Rigidbody* rb : bodies_) {
        BodyState3D& s = *rb->state_;
        refresh(*rb);
        btRigidBody& b = *s.body;
        s.kinematicMoved = false;
        // Game code (or a moving parent) placed the object: the body jumps there.
        const Transform& t = rb->transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        if (position != s.writtenPosition || rotation != s.writtenRotation) {
            if (finite(position) && std::isfinite(rotation.w) && finite({rotation.x, rotation.y, rotation.z})) {
                const btTransform pose = toBt(position, rotation);
                b.setWorldTransform(pose);
                // Moving the interpolation pose along makes this a teleport: a kinematic body
                // gains no speed from the jump.
                b.setInterpolationWorldTransform(pose);
                s.motion.pose = pose;
                if (!rb->isKinematic) b.activate(true);
            } else {
                if (s.firstTime("moved position"))
                    engine_.log().warning("Rigidbody on '" + rb->object().path() +
                                          "' was moved to a position that is not a number; ignored");
                // Back where the body is, so the object never shows a position that is not one.
                rb->transform().setPosition(toGlm(b.getWorldTransform().getOrigin()));
                rb->transform().setRotation(toGlm(b.getWorldTransform().getRotation()));
            }
            // Read back from the transform rather than copied from the pose, so rounding in the
            // parent conversion doesn't look like a new move next step.
            s.writtenPosition = rb->transform().position();
            s.writtenRotation = rb->transform().rotation();
        }
        if (rb->pendingMovePosition_ || rb->pendingMoveRotation_) {
            // Starts from the current pose, so a move of position alone keeps the rotation and the
            // other way round.
            btTransform pose = b.getWorldTransform();
            if (rb->pendingMovePosition_) pose.setOrigin(toBt(*rb->pendingMovePosition_));
            if (rb->pendingMoveRotation_) pose.setRotation(toBt(*rb->pendingMoveRotation_));
            if (rb->isKinematic) {
                s.kinematicMoved = !(pose == s.motion.pose);
                // The interpolation pose stays behind on purpose: 0.1 m in a 0.02 s step becomes 5
                // m/s, which pushes whatever the body touches.
                s.motion.pose = pose;  // Bullet turns the way there into the body's speed
            } else {
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose);
                b.activate(true);
            }
            rb->pendingMovePosition_.reset();
            rb->pendingMoveRotation_.reset();
        }
        if (!rb->isKinematic && b.isActive()) {
            // A frozen axis holds still even when game code set a speed along it.
            b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
            // Drag as 1 / (1 + drag × dt) per step, so any drag above zero slows without reversing.
            const float drag = std::max(0.0f, std::isfinite(rb->drag) ? rb->drag : 0.0f);
            // Negative or non-finite drag counts as none, so neither can speed the body up or
            // spread NaN.
            const float angularDrag = std::max(0.0f, std::isfinite(rb->angularDrag) ? rb->angularDrag : 0.0f);
            // With drag 100 and dt 0.02 the speed is divided by 3, where a factor of 1 - drag × dt
            // would have been -1.
            b.setLinearVelocity(b.getLinearVelocity() / (1 + drag * dt));
            b.setAngularVelocity(b.getAngularVelocity() / (1 + angularDrag * dt));
        }
        // Sleeping bodies are listed too, since a hit during the step can wake them.
        if (!rb->isKinematic) limitSpeed(*rb);
    }
}

bool Physics3D::animating() const {
    if (engine_.time().timeScale() <= 0) return false;  // stopped game time steps nothing
    for (const Rigidbody* rb : bodies_) {
        if (rb->pendingMovePosition_ || rb->pendingMoveRotation_) return true;
        const BodyState3D& s = *rb->state_;
        if (!s.inWorld || !s.body) continue;
        // Bullet keeps a slow body awake a while before it sleeps; a kinematic one stays
        // "active" standing still, so only its moves count.
        if (rb->isKinematic ? s.kinematicMoved : s.body->isActive()) return true;
    }
    return false;
}

void Physics3D::limitSpeed(Rigidbody& rb) {
    const float limit = rb.maxLinearVelocity;
    // Positive infinity means no limit and stays silent. Zero is a valid limit that holds the body
    // in place; NaN, negative values and minus infinity are reported once and ignored.
    if (std::isinf(limit) && limit > 0) return;
    if (!std::isfinite(limit) || limit < 0) {
        if (rb.state_->firstTime("speed limit"))
            engine_.log().warning("Rigidbody on '" + rb.object().path() + "' has the speed limit " +
                                  std::to_string(limit) + "; ignored");
        return;
    }
    world_->world.speedLimits.push_back({rb.state_->body.get(), limit});
}

void Physics3D::writeBack() {
    for (Rigidbody* rb : bodies_) {
        BodyState3D& s = *rb->state_;
        btRigidBody& b = *s.body;
        // A sleeping body hasn't moved, so its transform is left alone.
        if (!rb->isKinematic && !b.isActive()) continue;
        const btTransform& pose = rb->isKinematic ? s.motion.pose : b.getWorldTransform();
        Transform& t = rb->transform();
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(toGlm(pose.getRotation()));
        // Stores what the transform returns, not what Bullet gave, because prepareBodies compares
        // exactly.
        s.writtenPosition = t.position();
        s.writtenRotation = t.rotation();
    }
}

// --- colliders ------------------------------------------------------------

void Physics3D::add(Collider& c) {
    ColliderState3D& s = *c.state_;
    if (s.physics == this) return;
    s.physics = this;
    // The id is given once and survives removal and a later add; 0 means none yet. No shape is
    // built here, that waits for the next prepareColliders.
    if (s.id == 0) s.id = nextColliderId_++;
    colliders_.push_back(&c);
}

void Physics3D::remove(Collider& c) {
    if (c.state_->physics != this) return;
    detachCollider(c);
    std::erase(colliders_, &c);
    c.state_->physics = nullptr;
}

// Takes the collider out of Bullet, as a standalone object or as a compound child, and frees its
// shape last because Bullet holds only a raw pointer to it. Does no harm when nothing is attached.
void Physics3D::detachCollider(Collider& c) {
    ColliderState3D& s = *c.state_;
    if (s.own) {
        world_->world.removeCollisionObject(s.own.get());
        s.own.reset();
    }
    if (Rigidbody* owner = s.owner) {
        BodyState3D& bs = *owner->state_;
        auto it = std::find(bs.children.begin(), bs.children.end(), &c);
        if (it != bs.children.end()) {
            // Bullet moves its last child into the gap; the list follows.
            const auto index = static_cast<int>(it - bs.children.begin());
            if (bs.usedShape == s.shape.get()) {
                // The body wore this shape itself: it wears the compound until its next refresh,
                // and drops the contacts Bullet built for the old shape.
                bs.body->setCollisionShape(bs.compound.get());
                bs.usedShape = bs.compound.get();
                if (btBroadphaseProxy* proxy = bs.body->getBroadphaseHandle())
                    world_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &world_->dispatcher);
            }
            // Both lists must shrink in the same way, since a position in children doubles as the
            // compound's child index. Removing A from A, B, C leaves C, B in each.
            bs.compound->removeChildShapeByIndex(index);
            *it = bs.children.back();
            bs.children.pop_back();
            bs.shapeDirty = true;
        }
        s.owner = nullptr;
    }
    s.shape.reset();
    s.key = {};
}

void Physics3D::prepareColliders() {
    for (Collider* c : colliders_) prepareCollider(*c);
}

void Physics3D::prepareCollider(Collider& c) {
    ColliderState3D& s = *c.state_;
    const Transform& t = c.transform();
    // Mirrored objects have negative scale, but extents must be positive.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec3 dims = c.dimensions();
    ShapeKey3D key;
    switch (c.shape()) {
        case Collider::Shape::Box:
            key = {1, dims * scale * 0.5f};
            break;
        case Collider::Shape::Sphere:
            // A sphere stays round under uneven scale: radius 0.5 at scale (1, 2, 1) becomes 1.
            key = {2, glm::vec3(dims.x * std::max({scale.x, scale.y, scale.z}))};
            break;
        case Collider::Shape::Cylinder: {
            // The axis is y, and the wider of x and z sets the radius. Radius 0.04 and height 0.04
            // at scale 1 give half extents 0.04, 0.02, 0.04.
            const float r = dims.x * std::max(scale.x, scale.z);
            key = {3, {r, dims.y * scale.y * 0.5f, r}};
            break;
        }
    }
    // The negated comparison catches NaN, finite catches infinity. A collider that had a shape
    // loses it here and gets a new one once its size is usable again.
    if (!(key.extent.x > 0 && key.extent.y > 0 && key.extent.z > 0) || !finite(key.extent) || !finite(c.center)) {
        if (!s.invalidLogged)
            engine_.log().warning("Collider on '" + c.object().path() +
                                  "' has no usable size (zero, negative or not a number); it collides with nothing");
        s.invalidLogged = true;
        if (s.shape) detachCollider(c);
        return;
    }
    s.invalidLogged = false;

    Rigidbody* owner = c.isTrigger ? nullptr : c.attachedRigidbody();
    if (owner && !owner->state_->body) owner = nullptr;
    const glm::vec3 centre = t.transformPoint(c.center);
    btTransform pose = toBt(centre, t.rotation());
    // In the owner's frame the pose stays put while the body travels: an unrotated owner at x = 5
    // with a collider at x = 7 gives 2.
    if (owner) pose = toBt(owner->transform().position(), owner->transform().rotation()).inverse() * pose;

    const bool trigger = c.isTrigger;
    const int ownGroup = trigger ? group3d::kTrigger : group3d::kStill;
    // Size, kind, owner, or a switch between trigger and solid needs a new shape or object; a
    // changed pose alone is handled at the end without rebuilding.
    const bool rebuild =
        !s.shape || !(s.key == key) || s.owner != owner || (!owner && (!s.own || s.ownGroup != ownGroup));
    if (rebuild) {
        detachCollider(c);
        const btVector3 half = toBt(key.extent);
        switch (key.kind) {
            case 1:
                s.shape = std::make_unique<btBoxShape>(half);
                break;
            case 2:
                s.shape = std::make_unique<btSphereShape>(key.extent.x);
                break;
            default:
                s.shape = std::make_unique<btCylinderShape>(half);
                break;
        }
        // A sphere is left out because Bullet uses its radius as the margin.
        if (key.kind != 2) s.shape->setMargin(marginFor(key.extent));
        // combineMaterials finds the collider through this pointer.
        s.shape->setUserPointer(&c);
        s.key = key;
        s.pose = pose;
        s.owner = owner;
        if (owner) {
            BodyState3D& bs = *owner->state_;
            bs.compound->addChildShape(pose, s.shape.get());
            bs.children.push_back(&c);
            // The owner's refresh later in the same step then chooses the shape to wear and
            // recomputes inertia.
            bs.shapeDirty = true;
        } else {
            s.own = std::make_unique<btCollisionObject>();
            s.own->setCollisionShape(s.shape.get());
            s.own->setWorldTransform(pose);
            s.own->setUserIndex(kColliderObject);
            s.own->setUserPointer(&c);
            int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
            // A trigger reports overlaps but pushes nothing.
            flags |= trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : btCollisionObject::CF_STATIC_OBJECT;
            s.own->setCollisionFlags(flags);
            s.ownGroup = ownGroup;
            world_->world.addCollisionObject(s.own.get(), ownGroup,
                                             trigger ? group3d::kTriggerMask : group3d::kStillMask);
        }
        return;
    }
    if (pose == s.pose) return;
    s.pose = pose;
    if (s.own) {
        s.own->setWorldTransform(pose);
        s.own->setInterpolationWorldTransform(pose);
    } else if (owner) {
        BodyState3D& bs = *owner->state_;
        auto it = std::find(bs.children.begin(), bs.children.end(), &c);
        if (it != bs.children.end()) {
            bs.compound->updateChildTransform(static_cast<int>(it - bs.children.begin()), pose);
            // The child may have reached or left the body's origin, and inertia depends on where
            // it sits.
            bs.shapeDirty = true;
        }
    }
}

// Turns a Bullet object and child index back into the collider. A body wearing its only child
// directly has no usable index, so that child is returned; with several children and no valid
// index the answer is null.
Collider* Physics3D::colliderAt(const void* object, int childIndex) const {
    const auto* o = static_cast<const btCollisionObject*>(object);
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
    const auto& children = rb->state_->children;
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
        return children[static_cast<std::size_t>(childIndex)];
    return children.size() == 1 ? children.front() : nullptr;
}

// --- the step -------------------------------------------------------------

void Physics3D::fixedStep(float dt) {
    btDiscreteDynamicsWorld& w = world_->world;
    w.setGravity(toBt(gravity));
    btContactSolverInfo& info = w.getSolverInfo();
    // Settings are public and may hold bad values; at least one solver iteration always runs.
    info.m_numIterations = std::max(1, solverIterations);
    info.m_restitutionVelocityThreshold = std::max(0.0f, bounceThreshold);
    // Must precede prepareBodies, whose refresh picks up the shapes changed here before the world
    // steps.
    prepareColliders();
    prepareBodies(dt);
    // One step of exactly dt: no sub-steps, no interpolation, no clock.
    w.stepSimulation(dt, 0, dt);
    // Transforms are written before contacts are delivered, so component code sees the poses of
    // this step.
    writeBack();
    collectContacts();
    dispatchContacts();
}

}  // namespace engine
