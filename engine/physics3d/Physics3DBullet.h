#pragma once
// Bullet's side of the 3D physics: the world and what each body and collider
// keeps there. Internal to the physics3d folder.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics3d/PhysicMaterial.h"

namespace engine {

class Collider;
class Rigidbody;
class Physics3D;

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(glm::vec3 p, glm::quat q) {
    return btTransform(toBt(q), toBt(p));
}

// Broadphase groups: what may meet what. Still solids meet moving bodies
// only; triggers meet every body; kinematic bodies are not pushed by still
// walls or by each other.
namespace group3d {
inline constexpr int kDynamic = 1, kStill = 2, kKinematic = 4, kTrigger = 8;
inline constexpr int kDynamicMask = kDynamic | kStill | kKinematic | kTrigger;
inline constexpr int kKinematicMask = kDynamic | kTrigger;
inline constexpr int kStillMask = kDynamic;
inline constexpr int kTriggerMask = kDynamic | kKinematic;
}  // namespace group3d

// Bullet's world, holding bodies to their speed limits after the contacts of a
// step are solved and before the bodies move: a hard hit never carries a body
// further in that step than its limit allows.
class LimitedSpeedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    struct SpeedLimit {
        btRigidBody* body;
        btScalar limit;  // m/s, finite and not negative
    };
    std::vector<SpeedLimit> speedLimits;  // filled before each step

protected:
    void integrateTransforms(btScalar timeStep) override {
        for (const SpeedLimit& l : speedLimits) {
            const btVector3 v = l.body->getLinearVelocity();
            const btScalar speed = v.length();
            if (speed > l.limit) l.body->setLinearVelocity(v * (l.limit / speed));
        }
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }
};

struct BulletWorld3D {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LimitedSpeedWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// A kinematic body reads its next pose here at each step; Bullet turns the
// change into the body's speed, which is how a moved mallet pushes the puck.
struct KinematicMotionState : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}  // dynamic poses are read from the body
};

// What one shape was built from; a change rebuilds it.
struct ShapeKey3D {
    int kind = 0;  // 1 box, 2 sphere, 3 cylinder
    glm::vec3 extent{0};
    bool operator==(const ShapeKey3D&) const = default;
};

struct ColliderState3D {
    Physics3D* physics = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey3D key;
    // A trigger or a collider without a body has an object of its own.
    std::unique_ptr<btCollisionObject> own;
    int ownGroup = 0;
    // A solid collider of a body is one child of the body's compound shape.
    Rigidbody* owner = nullptr;
    btTransform pose = btTransform::getIdentity();  // in the owner's frame, or the world
    bool invalidLogged = false;
};

struct BodyState3D {
    Physics3D* physics = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    KinematicMotionState motion;
    std::vector<Collider*> children;  // in compound order
    // The compound, or its one child when that sits at the body's origin:
    // Bullet sweeps only convex shapes, so a lone puck keeps its fast-motion test.
    btCollisionShape* usedShape = nullptr;
    bool shapeDirty = true;
    bool inWorld = false;
    bool kinematicInWorld = false;
    bool kinematicMoved = false;  // the last step carried the kinematic body somewhere new
    // What the last step wrote to the transform: a different value means
    // game code moved the object.
    glm::vec3 writtenPosition{0};
    glm::quat writtenRotation{1, 0, 0, 0};
    float appliedMass = -1;
    unsigned appliedConstraints = ~0u;
    bool massLogged = false;
    std::vector<std::string> loggedProblems;  // each kind of bad value is logged once per body
    bool firstTime(const std::string& problem) {
        for (const auto& p : loggedProblems)
            if (p == problem) return false;
        loggedProblems.push_back(problem);
        return true;
    }
};

}  // namespace engine
