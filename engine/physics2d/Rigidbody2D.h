#pragma once
// A 2D physics body. Dynamic bodies are moved by the simulation (gravity,
// forces, impulses, contacts); kinematic ones by their velocity only; static
// ones not at all. Values are in the object's world units: screen pixels on
// an interface layer, metres elsewhere. Moving the transform from game code
// teleports the body at the next step.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class b2Body;

namespace engine {

class Physics2D;
struct PhysicsSpace2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;            // kilograms; the shapes' inertia is scaled to match
    bool useAutoMass = false;  // true: mass from the colliders' density and area
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    // A body at rest falls asleep and then meets nothing that moves into it;
    // a trigger zone waiting for moved still colliders must stay awake.
    bool neverSleep = false;

    glm::vec2 velocity() const;  // world units per second
    void setVelocity(glm::vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    // Force in mass × world units / s², applied over the next step.
    void addForce(glm::vec2 force);
    // Change of momentum in mass × world units / s, applied at once.
    void addImpulse(glm::vec2 impulse);
    // Where the simulation has the body, in world units (the transform
    // otherwise).
    glm::vec2 position() const;
    bool isSimulated() const { return body_ != nullptr; }

    static void describe(TypeBuilder<Rigidbody2D>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class TargetJoint2D;

    PhysicsSpace2D* space_ = nullptr;
    b2Body* body_ = nullptr;
    std::uint64_t bodyId_ = 0;  // changes whenever the body is created anew
    // What the last step wrote to the transform: a different value means game
    // code moved the object.
    glm::vec3 writtenPosition_{0};
    glm::quat writtenRotation_{1, 0, 0, 0};
    bool massDirty_ = true;
    float appliedMass_ = 0;
    // Asked for before the body exists; applied when it is created.
    glm::vec2 pendingVelocity_{0};
    float pendingAngularVelocity_ = 0;
};

}  // namespace engine
