#pragma once
// The 2D physics system (engine.system<engine::Physics2D>()), on Box2D.
// Each fixed step: game-side changes go to the bodies (moved transforms,
// enabled or resized colliders, joint targets), the worlds step, bodies go
// back to the transforms, and only then do the contacts recorded during
// the step reach the components of both objects, dropping those whose
// objects have died meanwhile. No game code runs inside a Box2D step.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsSpace2D.h"

namespace engine {

class Engine;
class Rigidbody2D;
class Collider2D;
class TargetJoint2D;

class Physics2D : public EngineSystem {
public:
    explicit Physics2D(Engine& engine) : engine_(engine) {}
    ~Physics2D() override;

    glm::vec2 gravity{0, -9.81f};  // metres per second squared, in every space
    int velocityIterations = 8;
    int positionIterations = 3;

    void fixedStep(float dt) override;
    void sceneUnloading() override { pending_.clear(); }
    // A body moving or not yet asleep.
    bool animating() const override;

    // Component side: called when they go live and when they stop.
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(TargetJoint2D& joint) { joints_.push_back(&joint); }
    void remove(TargetJoint2D& joint);

    // The space an object simulates in: the nearest canvas above it, or the world.
    PhysicsSpace2D& spaceOf(const SceneObject& object);
    std::size_t spaceCount() const { return spaces_.size(); }

private:
    void prepareBodies();
    void prepareColliders();
    void prepareJoints();
    void writeBack();
    void dispatchContacts();
    void dropUnusedSpaces();
    void closeColliderGaps();

    void createBody(Rigidbody2D& body, PhysicsSpace2D& space);
    void destroyBody(Rigidbody2D& body);
    // keepOwnBody: a still collider keeps its body when only its shape changes.
    void detachFixture(Collider2D& collider, bool keepOwnBody);
    void attachFixture(Collider2D& collider, b2Body& body, PhysicsSpace2D& space, const ColliderShapeKey2D& key,
                       bool circle);
    void destroyJoint(TargetJoint2D& joint);
    void applyMass(Rigidbody2D& body);

    Engine& engine_;
    std::vector<std::unique_ptr<PhysicsSpace2D>> spaces_;
    std::vector<Rigidbody2D*> bodies_;
    // In the order they came (siblings stay together); a leaving collider
    // leaves a gap, closed at the next step, so a whole board goes in linear time.
    std::vector<Collider2D*> colliders_;
    std::size_t colliderGaps_ = 0;
    std::vector<TargetJoint2D*> joints_;
    std::vector<ContactEvent2D> pending_;
    std::uint64_t nextBodyId_ = 1;
    std::uint64_t epoch_ = 1;  // moves on whenever a body or a space comes or goes
};

}  // namespace engine
