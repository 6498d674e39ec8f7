#pragma once
// A 3D physics body on the object (Bullet). Dynamic bodies move by gravity,
// forces, impulses and contacts; kinematic ones only where game code moves
// them. movePosition/moveRotation move a kinematic body over the next step,
// so it pushes what it meets with its own speed; setting the transform
// instead teleports the body (no speed). All values are world units:
// metres, seconds, radians.
//
// Settings (mass, drag, constraints...) are read at every step, so game code
// may change them at any time. Bad values (zero or negative mass, NaN
// vectors) are logged once each and ignored.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Component.h"

class btRigidBody;

namespace engine {

class Physics3D;
struct BodyState3D;

// How addForce and addRelativeForce apply their vector.
enum class ForceMode {
    Force,           // mass × m/s², over the next step
    Acceleration,    // m/s², over the next step, whatever the mass
    Impulse,         // mass × m/s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

// Axes the simulation leaves alone (world axes). FreezePositionY keeps a
// body on a horizontal plane.
enum RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class CollisionDetectionMode {
    Discrete,
    Continuous,  // swept tests: a small fast body does not tunnel through a thin wall
};

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;  // kilograms
    float drag = 0;  // linear drag: velocity shrinks by 1 / (1 + drag × dt) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    unsigned constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    // m/s. A dynamic body is never faster, within a step as well: the limit is
    // applied after the step's contacts, before the body moves.
    float maxLinearVelocity = std::numeric_limits<float>::infinity();

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(glm::vec3 radiansPerSecond);

    // World axes.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // The body's own axes (turned by its rotation).
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // Kinematic move to a world position/rotation over the next step.
    // On a dynamic body it is a teleport.
    void movePosition(glm::vec3 worldPosition);
    void moveRotation(glm::quat worldRotation);

    // Where the simulation has the body (the transform when not simulated).
    glm::vec3 position() const;
    glm::quat rotation() const;

    void sleep();  // stops simulating until woken or hit; keeps its speed
    void wakeUp();
    bool isSleeping() const;
    bool isSimulated() const { return body_ != nullptr; }

    static void describe(TypeBuilder<Rigidbody>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics3D;
    bool checkVector(glm::vec3 v, const char* what) const;

    std::unique_ptr<BodyState3D> state_;  // Bullet's side (Physics3D owns the world)
    btRigidBody* body_ = nullptr;
    // Asked for before the body exists, or between steps; applied at the next step.
    glm::vec3 pendingVelocity_{0};
    glm::vec3 pendingAngularVelocity_{0};
    std::optional<glm::vec3> pendingMovePosition_;
    std::optional<glm::quat> pendingMoveRotation_;
};

}  // namespace engine
